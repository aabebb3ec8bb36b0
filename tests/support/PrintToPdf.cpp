#include "tests/support/PrintToPdf.h"

#include "app/shared/QXPrinting.h"

#include <QPrinter>

#include <utility>

PrintToPdf::PrintToPdf(QString pdf) : myPdf(std::move(pdf)) {
  QXPrinting::SetDialogHandlers(
      [this](QPrinter &printer, QWidget *, std::function<void(bool)> done) {
        ++pageSetups;
        if (acceptPageSetup)
          printer.setPageLayout(layout);
        done(acceptPageSetup);
      },
      [this](QPrinter &printer, QWidget *, std::function<void(bool)> done) {
        ++prints;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(myPdf);
        if (resolution > 0)
          printer.setResolution(resolution);
        if (whilePrintDialogIsOpen)
          whilePrintDialogIsOpen();
        done(acceptPrint);
      });
}

PrintToPdf::~PrintToPdf() {
  QXPrinting::SetDialogHandlers({}, {});
}
