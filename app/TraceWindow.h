#pragma once

#include "app/shared/QXSingleWindow.h"

#include <QDialog>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QUrl;

/// The report of a fatal problem: a reason, an explanation (usually "Location ..."), the trace
/// values, written to the system log too. "Request Support" prepares a mail to the maker;
/// "Quit" ends the program. One window at a time (`Instance`, made through its Constructor);
/// reports go into the open one.
class TraceWindow : public QDialog, public QXSingleWindow<TraceWindow> {
  Q_OBJECT
  friend QXSingleWindow;

public:
  /// Shows the texts and the trace, logs them, shows the window and returns at once.
  void ShowError(const QString &reason, const QString &explanation);
  /// Logs the message, then reports it as the reason with an empty explanation.
  void ShowError(const QString &message);

  /// The mail "Request Support" hands to the URL opener.
  QUrl SupportMail() const;
  /// The maker's support address.
  static QString SupportAddress();

  /// Routes the problems that headless code reports (`QXProblemReport`) to this window.
  static void InstallProblemReportHandler();

protected:
  void keyPressEvent(QKeyEvent *event) override;

private:
  TraceWindow();
  void Constructor();
  void PrepareButton_Action();
  void PushButton1_Action();

  QLabel *StaticText1 = nullptr;
  QLabel *ReasonField = nullptr;
  QLabel *StaticText5 = nullptr;
  QLabel *ExplanationField = nullptr;
  QFrame *Separator1 = nullptr;
  QLabel *StaticText2 = nullptr;
  QPlainTextEdit *TraceField = nullptr;
  QPushButton *PrepareButton = nullptr;
  QPushButton *PushButton1 = nullptr;
};
