#include "services/SendFeedback.h"

#include "services/QXFormPost.h"

#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>

namespace {
using E = QXFormBuilder::Edge;
} // namespace

SendFeedback *SendFeedback::Instance() {
  static QPointer<SendFeedback> theWindow;
  if (!theWindow)
    theWindow = new SendFeedback();
  return theWindow;
}

SendFeedback::SendFeedback() : QXReportDialog("SendFeedback", QStringLiteral("Send Report")) {
  setWindowModality(Qt::ApplicationModal);
  myForm.Label("StaticText1", QStringLiteral("Name"), QRect(30, 20, 100, 20), E::kLeft | E::kTop, Qt::AlignRight);
  NameField = myForm.LineEdit("NameField", QRect(140, 19, 387, 22));
  myForm.Label("StaticText2", QStringLiteral("Email adress"), QRect(30, 50, 100, 20), E::kLeft | E::kTop,
               Qt::AlignRight);
  EmailField = myForm.LineEdit("EmailField", QRect(140, 49, 387, 22));
  myForm.Label("StaticText3", QStringLiteral("Company"), QRect(30, 80, 100, 20), E::kLeft | E::kTop, Qt::AlignRight);
  CompanyField = myForm.LineEdit("CompanyField", QRect(140, 79, 387, 22));
  myForm.Separator("Separator1", QRect(20, 113, 507, 4));
  MessageField = myForm.TextArea("MessageField", QRect(20, 127, 507, 199));
  QLabel *hint =
      myForm.Label("StaticText4", QStringLiteral("Please fill at least the last field."), QRect(20, 341, 330, 20));
  hint->setFont(QXFormBuilder::Font(12, /*bold=*/false, /*italic=*/true));
  SetFieldOrder({NameField, EmailField, CompanyField, MessageField});
}

void SendFeedback::SetFields(QXFormPost &post) {
  post.SetCommonFields(QStringLiteral("*** In app feedback ***"), EmailField->text(), NameField->text(),
                       CompanyField->text(), QDateTime::currentDateTime());
  post.Set(QStringLiteral("Client-Message"), MessageField->toPlainText());
}
