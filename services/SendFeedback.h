#pragma once

#include "app/shared/QXSingleWindow.h"
#include "services/QXReportDialog.h"

class QLineEdit;

/// "Send Report": the user's name, e-mail address, company and message, posted to the maker's
/// web server. One window, made on first use (`Instance`, not shown); closing it discards what
/// was typed.
class SendFeedback : public QXReportDialog, public QXSingleWindow<SendFeedback> {
  Q_OBJECT
  friend QXSingleWindow;

protected:
  void SetFields(QXFormPost &post) override;

private:
  SendFeedback();

  QLineEdit *NameField;
  QLineEdit *EmailField;
  QLineEdit *CompanyField;
};
