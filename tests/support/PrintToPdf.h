#pragma once

#include <QPageLayout>
#include <QString>

#include <functional>

/// While it lives, answers the printing dialogs at once: page setup with `layout` (or
/// cancelled), the print dialog with a PDF file (or cancelled), and counts how often each was
/// shown.
class PrintToPdf {
public:
  explicit PrintToPdf(QString pdf);
  ~PrintToPdf();
  PrintToPdf(const PrintToPdf &) = delete;
  PrintToPdf &operator=(const PrintToPdf &) = delete;

  QPageLayout layout{QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(36, 36, 36, 36), QPageLayout::Point};
  bool acceptPageSetup = true;
  bool acceptPrint = true;
  /// Above 0: the printer's resolution in dots per inch.
  int resolution = 0;
  /// Runs while the print dialog is open, before it is answered.
  std::function<void()> whilePrintDialogIsOpen;
  /// The print dialog is the real one, accepted as soon as the event loop runs (wait for
  /// `answered`); otherwise answered at once.
  bool realPrintDialog = false;
  bool answered = false;
  int pageSetups = 0;
  int prints = 0;

private:
  QString myPdf;
};
