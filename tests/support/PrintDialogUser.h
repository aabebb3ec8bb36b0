#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

class QWidget;

/// While it lives, answers the real page-setup and print dialogs through their controls, as a
/// user does: a timer looks for the application's modal dialog; in page setup it picks the
/// paper (a named size, or "Custom" with its measures in the dialog's unit), the orientation
/// and the margins asked for and presses OK; in the print dialog it chooses printing to a file,
/// types the PDF's name and presses Print.
class PrintDialogUser {
public:
  explicit PrintDialogUser(QString pdf);
  PrintDialogUser(const PrintDialogUser &) = delete;
  PrintDialogUser &operator=(const PrintDialogUser &) = delete;

  /// The text of the paper's row in the page-setup dialog's list of sizes.
  QString paper = QStringLiteral("A5");
  /// Width and height typed for a "Custom" paper.
  double customWidth = 0;
  double customHeight = 0;
  bool landscape = true;
  /// Above 0: typed into every margin field.
  double margin = 0;
  /// Runs when the page-setup dialog has been found, before it is answered; the dialog is left
  /// alone when this ends it (by closing its window).
  std::function<void()> whilePageSetupIsOpen;
  int pageSetups = 0;
  int prints = 0;
  /// Controls that were not found, or dialogs that were not expected.
  QStringList faults;

private:
  void Answer();
  void AnswerPageSetup(QWidget *dialog);
  void AnswerPrint(QWidget *dialog);
  void PressAccept(QWidget *dialog);

  QString myPdf;
  QTimer myTimer;
  QPointer<QWidget> myAnswered;
};
