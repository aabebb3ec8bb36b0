// Printing of the whole report from the results window.
#include "results/ResultWindow.h"

#include "app/shared/QXPrinting.h"
#include "charts/QXChartingCanvas.h"
#include "charts/chartingPicture.h"
#include "results/QXChartSource.h"
#include "results/QXReportPrinter.h"

#include <QLineEdit>
#include <QPainter>
#include <QPrinter>

void ResultWindow::DoStartPrinting() {
  QPointer<ResultWindow> self = this;
  QXPrinting::StartJob(
      this,
      [self](QPrinter &printer) {
        if (self)
          self->DoStartPrinting(printer);
      },
      [self] {
        // The current report is shown again, whether the job printed or a dialog was cancelled.
        if (self)
          self->UpdateListBox(self->myCurrentChartID);
      });
}

void ResultWindow::DoStartPrinting(QPrinter &printer) {
  QXChartSource none(nullptr);
  QXChartSource &source = mySource ? *mySource : none;
  QXReportPrinter::Report report{myReportTitle, myReportDescription, myFont, myMainFilterField->text()};
  // A private chart model set up like the view: the view on screen is never moved.
  QXReportPrinter pages(source, std::move(report), myMainChartingCanvas->NewModelLikeView(),
                        myMainChartingCanvas->font());
  (void)pages.DoStartPrinting(printer);
}
