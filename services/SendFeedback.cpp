/*
 * Builds the Send Report form: name, email, company and message fields in the layout its base
 * created, fetched by object name and placed in that Tab order. SetFields puts the common fields,
 * tagged as in-app feedback, into the post, followed by the message.
 */
#include "services/SendFeedback.h"

#include "app/shared/QXForm.h"
#include "services/QXFormPost.h"

#include <QDateTime>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

using namespace QXForm;

const Control kForm[] = {
    {"StaticText1", Kind::Label, {30, 20, 100, 20}, L | T, "Name", nullptr, kRightAligned},
    {"NameField", Kind::LineEdit, {140, 19, 387, 22}},
    {"StaticText2", Kind::Label, {30, 50, 100, 20}, L | T, "Email adress", nullptr, kRightAligned},
    {"EmailField", Kind::LineEdit, {140, 49, 387, 22}},
    {"StaticText3", Kind::Label, {30, 80, 100, 20}, L | T, "Company", nullptr, kRightAligned},
    {"CompanyField", Kind::LineEdit, {140, 79, 387, 22}},
    {"Separator1", Kind::Separator, {20, 113, 507, 4}},
    {"MessageField", Kind::TextEdit, {20, 127, 507, 199}, L | T, "", nullptr, kScrollBar},
    {"StaticText4", Kind::Label, {20, 341, 330, 20}, L | T, "Please fill at least the last field.", nullptr, kItalic},
};

} // namespace

SendFeedback::SendFeedback() : QXReportDialog("SendFeedback", QStringLiteral("Send Report")) {
  // Modality is set here, before any show, so the form blocks the other windows whenever it
  // appears.
  setWindowModality(Qt::ApplicationModal);
  QXForm::CreateAll(this, *myFormLayout, kForm);
  NameField = QXForm::Child<QLineEdit>(this, "NameField");
  EmailField = QXForm::Child<QLineEdit>(this, "EmailField");
  CompanyField = QXForm::Child<QLineEdit>(this, "CompanyField");
  MessageField = QXForm::Child<QPlainTextEdit>(this, "MessageField");
  SetFieldOrder({NameField, EmailField, CompanyField, MessageField});
}

void SendFeedback::SetFields(QXFormPost &post) {
  post.SetCommonFields(QStringLiteral("*** In app feedback ***"), EmailField->text(), NameField->text(),
                       CompanyField->text(), QDateTime::currentDateTime());
  // The message comes last, after the common fields.
  post.Set(QStringLiteral("Client-Message"), MessageField->toPlainText());
}
