/*
 * Builds the Define Pattern dialog from the kForm table and keeps pointers to its four text fields
 * and three check boxes, looked up by object name. ShowModal stores the call-back and opens the
 * dialog. Save or Cancel first records the choice, then leaves the dialog; its finished signal
 * drops it as the shared instance and runs the call-back once, and that is where the caller reads
 * GetUserSaved and GetValues.
 */
#include "dialogs/SpecialRequestWindow.h"

#include "app/shared/QXForm.h"
#include "app/shared/QXWindowLook.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <utility>

namespace {

using namespace QXForm;

// In the order of creation, which is also the keyboard focus order. Return saves wherever the
// focus is; Escape cancels (QDialog's reject).
const Control kForm[] = {
    {"StaticText1", Kind::Label, {20, 14, 86, 20}, L | T, "Name"},
    {"NameField", Kind::LineEdit, {118, 14, 413, 22}, L | T | R},
    {"SectionField", Kind::LineEdit, {118, 46, 413, 22}, L | T | R},
    {"PatternField", Kind::LineEdit, {117, 82, 413, 22}, L | T | R},
    {"ResultField", Kind::LineEdit, {117, 116, 413, 22}, L | T | R},
    {"RequestsCheckBox", Kind::CheckBox, {117, 149, 131, 20}, L | T, "Requested URLs"},
    {"ReferrerCheckBox", Kind::CheckBox, {260, 150, 89, 18}, L | T, "Referrers"},
    {"BrowserCheckBox", Kind::CheckBox, {378, 149, 95, 17}, L | T, "Browsers"},
    {"PushButton1", Kind::Button, {459, 182, 69, 20}, T | R, "Save", nullptr, kDefault},
    {"PushButton2", Kind::Button, {378, 182, 69, 20}, T | R, "Cancel"},
    {"StaticText2", Kind::Label, {19, 82, 86, 20}, L | T, "Pattern"},
    {"StaticText3", Kind::Label, {19, 116, 86, 20}, L | T, "Result"},
    {"StaticText4", Kind::Label, {20, 46, 86, 20}, L | T, "Section"},
    {"StaticText5", Kind::Label, {19, 148, 86, 20}, L | T, "Apply to"},
};

} // namespace

SpecialRequestWindow::SpecialRequestWindow(QWidget *window) : QDialog(window) {
  setObjectName(QStringLiteral("SpecialRequestWindow"));
  setWindowTitle(QStringLiteral("Define Pattern"));
  setWindowModality(Qt::WindowModal);
  setAttribute(Qt::WA_DeleteOnClose);
  setMinimumSize(kWidth, kHeight);
  resize(kWidth, kHeight);
  QXWindowLook::SetDialogLook(this);
  // finished comes from both accept and reject, so Save, Cancel, Escape and the close box all end
  // here.
  connect(this, &QDialog::finished, this, [this] {
    // A dialog that was left is no longer the shared one, so the next request builds a new,
    // empty dialog even before this one is gone.
    Forget(this);
    // The call-back is taken out before it runs, so it runs once per show, and a ShowModal made
    // from inside it can store a new one.
    if (const std::function<void()> whenDone = std::exchange(myWhenDone, {}))
      whenDone();
  });
  CreateControls();
}

void SpecialRequestWindow::CreateControls() {
  // The look-ups below find controls by the object names in kForm, so renaming an entry there
  // means renaming it here too.
  QXForm::CreateAll(this, QSize(kWidth, kHeight), kForm);
  myNameField = QXForm::Child<QLineEdit>(this, "NameField");
  mySectionField = QXForm::Child<QLineEdit>(this, "SectionField");
  myPatternField = QXForm::Child<QLineEdit>(this, "PatternField");
  myResultField = QXForm::Child<QLineEdit>(this, "ResultField");
  myRequestsCheckBox = QXForm::Child<QCheckBox>(this, "RequestsCheckBox");
  myReferrerCheckBox = QXForm::Child<QCheckBox>(this, "ReferrerCheckBox");
  myBrowserCheckBox = QXForm::Child<QCheckBox>(this, "BrowserCheckBox");
  connect(QXForm::Child<QPushButton>(this, "PushButton1"), &QPushButton::clicked, this,
          &SpecialRequestWindow::PushButton1_Action);
  connect(QXForm::Child<QPushButton>(this, "PushButton2"), &QPushButton::clicked, this,
          &SpecialRequestWindow::PushButton2_Action);
}

void SpecialRequestWindow::ShowModal(std::function<void()> whenDone) {
  myWhenDone = std::move(whenDone);
  open();
  // Focus is set after open, once the dialog is shown, so typing starts in the name field.
  myNameField->setFocus();
}

void SpecialRequestWindow::GetValues(QString &name, QString &section, QString &pattern, QString &result, bool &requests,
                                     bool &referrers, bool &browsers) const {
  name = myNameField->text();
  section = mySectionField->text();
  pattern = myPatternField->text();
  result = myResultField->text();
  requests = myRequestsCheckBox->isChecked();
  referrers = myReferrerCheckBox->isChecked();
  browsers = myBrowserCheckBox->isChecked();
}

// Fills the fields in the same order GetValues reads them.
void SpecialRequestWindow::SetValues(const QString &name, const QString &section, const QString &pattern,
                                     const QString &result, bool requests, bool referrers, bool browsers) {
  myNameField->setText(name);
  mySectionField->setText(section);
  myPatternField->setText(pattern);
  myResultField->setText(result);
  myRequestsCheckBox->setChecked(requests);
  myReferrerCheckBox->setChecked(referrers);
  myBrowserCheckBox->setChecked(browsers);
}

void SpecialRequestWindow::PushButton1_Action() {
  // Set before accept, because accept emits finished and the call-back reads GetUserSaved there.
  myUserSaved = true;
  QDialog::accept();
}

void SpecialRequestWindow::PushButton2_Action() {
  myUserSaved = false;
  // QDialog::reject is named explicitly so the call does not come back into the override below.
  QDialog::reject();
}

void SpecialRequestWindow::reject() {
  // Routing through the Cancel action clears myUserSaved, so a dialog left by Escape or the close
  // box reads as not saved.
  PushButton2_Action();
}
