#pragma once

#include <QDialog>

class QLineEdit;

/// The bug-report form: one window, made on first use. Its edit fields "ErrorCode" and
/// "ErrorMessage" may be filled by name before it is shown.
class SendBugReport : public QDialog {
  Q_OBJECT
public:
  /// The one SendBugReport, created on first use (not shown).
  static SendBugReport *Instance();

  /// The edit field of that name ("ErrorCode", "ErrorMessage"), or null.
  QLineEdit *Field(const QString &name) const;
  /// Shows the form application-modal; returns when it has been closed.
  void ShowModal();

private:
  SendBugReport();
};
