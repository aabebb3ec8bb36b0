/*
 * Installs two dialog handlers in QXPrinting that answer page setup and printing without a user
 * and count each call; the destructor removes them again.
 */
#include "tests/support/PrintToPdf.h"

#include "app/shared/QXPrinting.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>

#include <utility>

PrintToPdf::PrintToPdf(QString pdf) : myPdf(std::move(pdf)) {
  QXPrinting::SetDialogHandlers(
      [this](QPrinter &printer, QWidget *, std::function<void(bool)> done) {
        ++pageSetups;
        // The layout is applied only when page setup is accepted, and done reports that choice.
        if (acceptPageSetup)
          printer.setPageLayout(layout);
        done(acceptPageSetup);
      },
      [this](QPrinter &printer, QWidget *, std::function<void(bool)> done) {
        ++prints;
        // The printer is aimed at the PDF before the callback and any real dialog run, so both see
        // file output.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(myPdf);
        if (resolution > 0)
          printer.setResolution(resolution);
        if (whilePrintDialogIsOpen)
          whilePrintDialogIsOpen();
        if (!realPrintDialog) {
          answered = true;
          done(acceptPrint);
          return;
        }
        auto *dialog = new QPrintDialog(&printer);
        // The dialog frees itself once closed; finished passes its result on to done.
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(dialog, &QDialog::finished, dialog, [this, done](int result) {
          answered = true;
          done(result == QDialog::Accepted);
        });
        dialog->open();
        // This fires only once the event loop runs, so a test must wait on answered.
        QTimer::singleShot(0, dialog, [this, dialog] { acceptPrint ? dialog->accept() : dialog->reject(); });
      });
}

PrintToPdf::~PrintToPdf() {
  // Both handlers capture this, so they are cleared before it goes.
  QXPrinting::SetDialogHandlers({}, {});
}
