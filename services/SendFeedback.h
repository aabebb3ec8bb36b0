#pragma once

#include "services/QXReportDialog.h"

class QLineEdit;

/// "Send Report": the user's name, e-mail address, company and message, posted to the maker's
/// web server. One window, made on first use; closing it discards what was typed.
class SendFeedback : public QXReportDialog {
  Q_OBJECT
public:
  /// The open form, or a new, empty one (not shown).
  static SendFeedback *Instance();

protected:
  void SetFields(QXFormPost &post) override;

private:
  SendFeedback();

  QLineEdit *NameField;
  QLineEdit *EmailField;
  QLineEdit *CompanyField;
};
