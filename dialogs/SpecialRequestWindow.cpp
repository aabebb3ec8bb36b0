#include "dialogs/SpecialRequestWindow.h"

#include "app/shared/QXFormLayout.h"
#include "app/shared/QXPlainLabel.h"
#include "app/shared/QXSheet.h"
#include "app/shared/QXWindowLook.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <utility>

namespace {

QPointer<SpecialRequestWindow> theDialog;

enum class Kind { Label, Field, CheckBox, Button };
struct Control {
  const char *name;
  Kind kind;
  const char *text;
  QRect place;
  int edges;
};

constexpr int kLabel = QXFormLayout::kLeft | QXFormLayout::kTop;
constexpr int kField = QXFormLayout::kLeft | QXFormLayout::kTop | QXFormLayout::kRight;
constexpr int kButton = QXFormLayout::kTop | QXFormLayout::kRight;

// In the order of creation, which is also the keyboard focus order.
const Control kForm[] = {
    {"StaticText1", Kind::Label, "Name", {20, 14, 86, 20}, kLabel},
    {"NameField", Kind::Field, "", {118, 14, 413, 22}, kField},
    {"SectionField", Kind::Field, "", {118, 46, 413, 22}, kField},
    {"PatternField", Kind::Field, "", {117, 82, 413, 22}, kField},
    {"ResultField", Kind::Field, "", {117, 116, 413, 22}, kField},
    {"RequestsCheckBox", Kind::CheckBox, "Requested URLs", {117, 149, 131, 20}, kLabel},
    {"ReferrerCheckBox", Kind::CheckBox, "Referrers", {260, 150, 89, 18}, kLabel},
    {"BrowserCheckBox", Kind::CheckBox, "Browsers", {378, 149, 95, 17}, kLabel},
    {"PushButton1", Kind::Button, "Save", {459, 182, 69, 20}, kButton},
    {"PushButton2", Kind::Button, "Cancel", {378, 182, 69, 20}, kButton},
    {"StaticText2", Kind::Label, "Pattern", {19, 82, 86, 20}, kLabel},
    {"StaticText3", Kind::Label, "Result", {19, 116, 86, 20}, kLabel},
    {"StaticText4", Kind::Label, "Section", {20, 46, 86, 20}, kLabel},
    {"StaticText5", Kind::Label, "Apply to", {19, 148, 86, 20}, kLabel},
};

} // namespace

SpecialRequestWindow *SpecialRequestWindow::Instance(QWidget *window) {
  if (!theDialog)
    theDialog = new SpecialRequestWindow(window);
  else
    QXSheet::MoveOnto(theDialog, window);
  return theDialog;
}

SpecialRequestWindow *SpecialRequestWindow::Existing() {
  return theDialog;
}

SpecialRequestWindow::SpecialRequestWindow(QWidget *window) : QDialog(window) {
  setObjectName(QStringLiteral("SpecialRequestWindow"));
  setWindowTitle(QStringLiteral("Define Pattern"));
  setWindowModality(Qt::WindowModal);
  setAttribute(Qt::WA_DeleteOnClose);
  setMinimumSize(kWidth, kHeight);
  resize(kWidth, kHeight);
  QXWindowLook::SetDialogLook(this);
  connect(this, &QDialog::finished, this, [this] {
    // A dialog that was left is no longer the shared one, so the next request builds a new,
    // empty dialog even before this one is gone.
    if (theDialog == this)
      theDialog = nullptr;
    if (const std::function<void()> whenDone = std::exchange(myWhenDone, {}))
      whenDone();
  });
  CreateControls();
}

void SpecialRequestWindow::CreateControls() {
  auto *layout = new QXFormLayout(this, QSize(kWidth, kHeight));
  for (const Control &c : kForm) {
    const QString name = QString::fromLatin1(c.name);
    const QString text = QString::fromLatin1(c.text);
    QWidget *control = nullptr;
    switch (c.kind) {
    case Kind::Label: {
      auto *label = new QXPlainLabel(text, this);
      control = label;
      break;
    }
    case Kind::Field:
      control = new QLineEdit(this);
      break;
    case Kind::CheckBox:
      control = new QCheckBox(text, this);
      break;
    case Kind::Button:
      control = new QPushButton(text, this);
      break;
    }
    control->setObjectName(name);
    layout->Place(control, c.place, c.edges);
  }
  myNameField = findChild<QLineEdit *>(QStringLiteral("NameField"));
  mySectionField = findChild<QLineEdit *>(QStringLiteral("SectionField"));
  myPatternField = findChild<QLineEdit *>(QStringLiteral("PatternField"));
  myResultField = findChild<QLineEdit *>(QStringLiteral("ResultField"));
  myRequestsCheckBox = findChild<QCheckBox *>(QStringLiteral("RequestsCheckBox"));
  myReferrerCheckBox = findChild<QCheckBox *>(QStringLiteral("ReferrerCheckBox"));
  myBrowserCheckBox = findChild<QCheckBox *>(QStringLiteral("BrowserCheckBox"));

  auto *save = findChild<QPushButton *>(QStringLiteral("PushButton1"));
  auto *cancel = findChild<QPushButton *>(QStringLiteral("PushButton2"));
  // Return saves wherever the focus is; Escape cancels (QDialog's reject).
  save->setDefault(true);
  cancel->setAutoDefault(false);
  connect(save, &QPushButton::clicked, this, &SpecialRequestWindow::PushButton1_Action);
  connect(cancel, &QPushButton::clicked, this, &SpecialRequestWindow::PushButton2_Action);
}

void SpecialRequestWindow::ShowModal(std::function<void()> whenDone) {
  myWhenDone = std::move(whenDone);
  open();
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
  myUserSaved = true;
  QDialog::accept();
}

void SpecialRequestWindow::PushButton2_Action() {
  myUserSaved = false;
  QDialog::reject();
}

void SpecialRequestWindow::reject() {
  PushButton2_Action();
}
