// Printing of the whole report from the results window.
#include "results/ResultWindow.h"

#include "app/shared/QXPrinting.h"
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
  QXReportPrinter pages(
      source, std::move(report),
      [](QPainter &, const QRectF &, const QString &, const QXChartData &, const std::vector<int> &) {});
  (void)pages.DoStartPrinting(printer);
}
