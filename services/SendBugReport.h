#pragma once

#include "services/QXReportDialog.h"

class QCheckBox;
class QLineEdit;

/// "Bug Reporter": the report that follows an unhandled exception. The exception handler fills
/// the read-only fields "ErrorCode" and "ErrorMessage" by name and shows the form modally; the
/// user may add name, e-mail address, company, a description and the system profile, and send
/// it to the maker's web server. One window, made on first use.
class SendBugReport : public QXReportDialog {
  Q_OBJECT
public:
  /// The open form, or a new one (not shown).
  static SendBugReport *Instance();

  /// The edit field of that name ("ErrorCode", "ErrorMessage", ...), or null.
  QLineEdit *Field(const QString &name) const;
  /// Shows the form application-modal; returns when it has been closed.
  void ShowModal();

protected:
  void SetFields(QXFormPost &post) override;

private:
  SendBugReport();

  QLineEdit *NameField;
  QLineEdit *CompanyField;
  QLineEdit *EmailField;
  QLineEdit *ErrorMessage;
  QLineEdit *ErrorCode;
  QCheckBox *IncludeSystemProfileCheckBox;
};
