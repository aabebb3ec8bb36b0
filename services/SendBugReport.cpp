/*
 * Builds the Bug Reporter form inside the layout its base created and fetches its fields by object
 * name. The exception handler fills ErrorCode and ErrorMessage through Field and calls ShowModal,
 * which blocks in exec until the form is closed. When Send is pressed, the base calls SetFields,
 * which puts the common fields first and then the bug fields into the post.
 */
#include "services/SendBugReport.h"

#include "app/shared/QXForm.h"
#include "app/shared/QXToolsSystemProfile.h"
#include "services/QXFormPost.h"

#include <QCheckBox>
#include <QDateTime>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

using namespace QXForm;

// The names must match the Child lookups below; "ErrorCode" and "ErrorMessage" are also the names
// that callers pass to Field.
const Control kForm[] = {
    {"StaticText1", Kind::Label, {8, 20, 134, 20}, L | T, "Name and Company", nullptr, kRightAligned},
    {"NameField", Kind::LineEdit, {150, 19, 184, 22}},
    {"CompanyField", Kind::LineEdit, {343, 19, 184, 22}},
    {"StaticText2", Kind::Label, {8, 49, 134, 20}, L | T, "Email adress", nullptr, kRightAligned},
    {"EmailField", Kind::LineEdit, {150, 48, 377, 22}},
    {"Separator1", Kind::Separator, {20, 79, 507, 4}},
    {"StaticText4", Kind::Label, {8, 91, 134, 20}, L | T, "Error Message", nullptr, kRightAligned},
    {"ErrorMessage", Kind::LineEdit, {150, 90, 377, 22}},
    {"StaticText5", Kind::Label, {8, 120, 134, 20}, L | T, "Error Code", nullptr, kRightAligned},
    {"ErrorCode", Kind::LineEdit, {150, 119, 377, 22}},
    {"Separator2", Kind::Separator, {20, 150, 507, 4}},
    {"StaticText7", Kind::Label, {8, 161, 134, 20}, L | T, "System Profile", nullptr, kRightAligned},
    {"IncludeSystemProfileCheckBox",
     Kind::CheckBox,
     {150, 161, 377, 20},
     L | T,
     "Include system profile",
     "This will include technical information, but no privacy related details."},
    {"Separator3", Kind::Separator, {20, 190, 507, 4}},
    {"MessageField",
     Kind::TextEdit,
     {20, 202, 507, 122},
     L | T,
     "Add descriptive information here.",
     nullptr,
     kScrollBar},
    {"StaticText6",
     Kind::Label,
     {20, 332, 340, 36},
     L | T,
     "Please issue a bug report. All fields are optional.\nTo negotiate details, your email address is welcome.",
     nullptr,
     kItalic},
};

} // namespace

SendBugReport::SendBugReport() : QXReportDialog("SendBugReport", QStringLiteral("Bug Reporter")) {
  // This is the base's layout, which the QXReportDialog constructor has already made.
  QXForm::CreateAll(this, *myFormLayout, kForm);
  NameField = QXForm::Child<QLineEdit>(this, "NameField");
  CompanyField = QXForm::Child<QLineEdit>(this, "CompanyField");
  EmailField = QXForm::Child<QLineEdit>(this, "EmailField");
  ErrorMessage = QXForm::Child<QLineEdit>(this, "ErrorMessage");
  // Read-only, so the handler's values are sent as given; the field still takes part in the Tab
  // order.
  ErrorMessage->setReadOnly(true);
  ErrorCode = QXForm::Child<QLineEdit>(this, "ErrorCode");
  ErrorCode->setReadOnly(true);
  IncludeSystemProfileCheckBox = QXForm::Child<QCheckBox>(this, "IncludeSystemProfileCheckBox");
  MessageField = QXForm::Child<QPlainTextEdit>(this, "MessageField");
  SetFieldOrder(
      {NameField, CompanyField, EmailField, ErrorMessage, ErrorCode, IncludeSystemProfileCheckBox, MessageField});
}

QLineEdit *SendBugReport::Field(const QString &name) const {
  // Searches all descendants by object name and returns null when no such child exists or it is
  // not a QLineEdit.
  return findChild<QLineEdit *>(name);
}

void SendBugReport::ShowModal() {
  // The result is ignored because the base tells the send outcome in a message box.
  setWindowModality(Qt::ApplicationModal);
  (void)exec();
}

// Because Set keeps the order in which fields were first set, the post reads: the common fields,
// Bug-Code, Bug-Message, Client-Message and, when the box is checked, System-Profile.
void SendBugReport::SetFields(QXFormPost &post) {
  post.SetCommonFields(QStringLiteral("*** In app bug report ***"), EmailField->text(), NameField->text(),
                       CompanyField->text(), QDateTime::currentDateTime());
  post.Set(QStringLiteral("Bug-Code"), ErrorCode->text());
  post.Set(QStringLiteral("Bug-Message"), ErrorMessage->text());
  post.Set(QStringLiteral("Client-Message"), MessageField->toPlainText());
  if (IncludeSystemProfileCheckBox->isChecked())
    post.Set(QStringLiteral("System-Profile"), QXTools::FillSystemData());
}
