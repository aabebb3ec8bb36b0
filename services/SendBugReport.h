#pragma once

#include "app/shared/QXSingleWindow.h"
#include "services/QXReportDialog.h"

class QCheckBox;
class QLineEdit;

/// "Bug Reporter": the report that follows an unhandled exception. The exception handler fills
/// the read-only fields "ErrorCode" and "ErrorMessage" by name and shows the form modally; the
/// user may add name, e-mail address, company, a description and the system profile, and send
/// it to the maker's web server. One window, made on first use (`Instance`, not shown).
class SendBugReport : public QXReportDialog, public QXSingleWindow<SendBugReport> {
  Q_OBJECT
  friend QXSingleWindow;

public:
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
