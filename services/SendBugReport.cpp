#include "services/SendBugReport.h"

#include "app/shared/QXToolsSystemProfile.h"
#include "services/QXFormPost.h"

#include <QCheckBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>

namespace {
using E = QXFormBuilder::Edge;
} // namespace

SendBugReport *SendBugReport::Instance() {
  static QPointer<SendBugReport> theWindow;
  if (!theWindow)
    theWindow = new SendBugReport();
  return theWindow;
}

SendBugReport::SendBugReport() : QXReportDialog("SendBugReport", QStringLiteral("Bug Reporter")) {
  auto rightLabel = [this](const char *name, const char *text, int y) {
    myForm.Label(name, QString::fromLatin1(text), QRect(8, y, 134, 20), E::kLeft | E::kTop, Qt::AlignRight);
  };
  rightLabel("StaticText1", "Name and Company", 20);
  NameField = myForm.LineEdit("NameField", QRect(150, 19, 184, 22));
  CompanyField = myForm.LineEdit("CompanyField", QRect(343, 19, 184, 22));
  rightLabel("StaticText2", "Email adress", 49);
  EmailField = myForm.LineEdit("EmailField", QRect(150, 48, 377, 22));
  myForm.Separator("Separator1", QRect(20, 79, 507, 4));
  rightLabel("StaticText4", "Error Message", 91);
  ErrorMessage = myForm.LineEdit("ErrorMessage", QRect(150, 90, 377, 22));
  ErrorMessage->setReadOnly(true);
  rightLabel("StaticText5", "Error Code", 120);
  ErrorCode = myForm.LineEdit("ErrorCode", QRect(150, 119, 377, 22));
  ErrorCode->setReadOnly(true);
  myForm.Separator("Separator2", QRect(20, 150, 507, 4));
  rightLabel("StaticText7", "System Profile", 161);
  IncludeSystemProfileCheckBox = myForm.CheckBox("IncludeSystemProfileCheckBox",
                                                 QStringLiteral("Include system profile"), QRect(150, 161, 377, 20));
  IncludeSystemProfileCheckBox->setToolTip(
      QStringLiteral("This will include technical information, but no privacy related details."));
  myForm.Separator("Separator3", QRect(20, 190, 507, 4));
  MessageField = myForm.TextArea("MessageField", QRect(20, 202, 507, 122));
  MessageField->setPlainText(QStringLiteral("Add descriptive information here."));
  QLabel *hint = myForm.Label("StaticText6",
                              QStringLiteral("Please issue a bug report. All fields are optional.\nTo negotiate "
                                             "details, your email address is welcome."),
                              QRect(20, 332, 340, 36));
  hint->setFont(QXFormBuilder::Font(12, /*bold=*/false, /*italic=*/true));
  SetFieldOrder(
      {NameField, CompanyField, EmailField, ErrorMessage, ErrorCode, IncludeSystemProfileCheckBox, MessageField});
}

QLineEdit *SendBugReport::Field(const QString &name) const {
  return findChild<QLineEdit *>(name);
}

void SendBugReport::ShowModal() {
  setWindowModality(Qt::ApplicationModal);
  (void)exec();
}

void SendBugReport::SetFields(QXFormPost &post) {
  post.SetCommonFields(QStringLiteral("*** In app bug report ***"), EmailField->text(), NameField->text(),
                       CompanyField->text(), QDateTime::currentDateTime());
  post.Set(QStringLiteral("Bug-Code"), ErrorCode->text());
  post.Set(QStringLiteral("Bug-Message"), ErrorMessage->text());
  post.Set(QStringLiteral("Client-Message"), MessageField->toPlainText());
  if (IncludeSystemProfileCheckBox->isChecked())
    post.Set(QStringLiteral("System-Profile"), QXTools::FillSystemData());
}
