/*
 * Runs the GEO account request form, built from the kForm table. Submit is enabled only while the
 * name and company fields hold text. Text changes and key presses on those two fields both re-run
 * that test. Submitting composes a mailto URL to the sales address from MailBody, opens it with
 * UrlOpener and closes the window. The help button brings the HelpGEOCostWindow to the front, and
 * the window's position and size are remembered under kPostfix.
 */
#include "services/GEOAccountRequestWindow.h"

#include "app/shared/QXAppServices.h"
#include "app/shared/QXForm.h"
#include "app/shared/QXMailTo.h"
#include "app/shared/QXStandardEvent.h"
#include "app/shared/QXToolsWindows.h"
#include "app/shared/QXWindowLook.h"
#include "platform/UrlOpener.h"
#include "services/HelpGEOCostWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>

namespace {

constexpr int kWidth = 563;
constexpr int kHeight = 406;
const QString kPostfix = QStringLiteral("GEOAccountRequest");

using namespace QXForm;

// The blanks before "[" line the brackets up; they are part of the rows.
const char *const kPlanRows = "Demo Account (100 free retrievals)\n"
                              "20K Plan   [20,000 Retrievals]\n"
                              "50K Plan   [50,000 Retrievals]\n"
                              "100K Plan [100,000 Retrievals]\n"
                              "3M Plan    [5,000 retrievals a day, 3 month]";

const Control kForm[] = {
    {"StaticText1",
     Kind::Label,
     {20, 14, 523, 20},
     L | T | R,
     "Complete the below form to request a GEO account from kolvane."},
    {"SubmitButton", Kind::Button, {413, 364, 130, 24}, R | B, "Submit Request", nullptr, kDisabled},
    {"StaticText2", Kind::Label, {20, 56, 150, 20}, L | T, "Account Type"},
    {"Separator1", Kind::Separator, {20, 40, 523, 4}, L | T | R},
    {"AccountTypePopupMenu", Kind::Popup, {180, 54, 363, 24}, L | T | R, kPlanRows},
    {"StaticText3", Kind::Label, {20, 86, 150, 20}, L | T, "Account Upgrade"},
    {"UpgradeCheckBox", Kind::CheckBox, {180, 86, 120, 20}, L | T, "Yes"},
    {"StaticText4", Kind::Label, {20, 146, 155, 20}, L | T, "Name / Email Address (*)"},
    {"NameField", Kind::LineEdit, {180, 145, 363, 22}, L | T | R},
    {"StaticText5", Kind::Label, {20, 176, 150, 34}, L | T, "Company and \nFull Address (*)", nullptr, kTopAligned},
    {"CompanyField", Kind::TextEdit, {180, 176, 363, 58}, L | T | R},
    {"StaticText6", Kind::Label, {20, 244, 150, 20}, L | T, "Comments"},
    {"CommentField", Kind::TextEdit, {180, 244, 363, 100}, L | T | R | B},
    {"StaticText7", Kind::Label, {20, 116, 150, 20}, L | T, "Account ID"},
    {"EditField1", Kind::LineEdit, {180, 115, 363, 22}, L | T | R},
    {"BevelButton11", Kind::Button, {20, 358, 36, 36}, L | B},
    {"StaticText8", Kind::Label, {66, 366, 300, 20}, L | B, "Please complete fields marked with (*)."},
};

} // namespace

GEOAccountRequestWindow::GEOAccountRequestWindow() : QWidget(nullptr, Qt::Window) {
  setObjectName(QStringLiteral("GEOAccountRequestWindow"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("GEO Account Request Form"));
  setMinimumSize(kWidth, kHeight);
  resize(kWidth, kHeight);
  QXWindowLook::SetPixelFont(this, 12);

  QXForm::CreateAll(this, QSize(kWidth, kHeight), kForm);
  SubmitButton = QXForm::Child<QPushButton>(this, "SubmitButton");
  connect(SubmitButton, &QPushButton::clicked, this, &GEOAccountRequestWindow::SubmitButton_Action);
  AccountTypePopupMenu = QXForm::Child<QComboBox>(this, "AccountTypePopupMenu");
  UpgradeCheckBox = QXForm::Child<QCheckBox>(this, "UpgradeCheckBox");
  NameField = QXForm::Child<QLineEdit>(this, "NameField");
  CompanyField = QXForm::Child<QPlainTextEdit>(this, "CompanyField");
  CommentField = QXForm::Child<QPlainTextEdit>(this, "CommentField");
  EditField1 = QXForm::Child<QLineEdit>(this, "EditField1");
  // The help button gets a picture only when services exist and supply one; otherwise it stays a
  // blank button.
  auto *help = QXForm::Child<QPushButton>(this, "BevelButton11");
  if (QXAppServices *services = QXAppServices::Get())
    if (const QPixmap *picture = services->GetHelpPicture()) {
      help->setIcon(*picture);
      help->setIconSize(QSize(28, 28));
    }
  connect(help, &QPushButton::clicked, this, &GEOAccountRequestWindow::BevelButton11_Action);

  connect(NameField, &QLineEdit::textChanged, this, &GEOAccountRequestWindow::NameField_TextChange);
  connect(CompanyField, &QPlainTextEdit::textChanged, this, &GEOAccountRequestWindow::CompanyField_TextChange);
  NameField->installEventFilter(this);
  CompanyField->installEventFilter(this);
  // Sets the keyboard order: plan, upgrade, account ID, name, company, comments, then Submit.
  setTabOrder(AccountTypePopupMenu, UpgradeCheckBox);
  setTabOrder(UpgradeCheckBox, EditField1);
  setTabOrder(EditField1, NameField);
  setTabOrder(NameField, CompanyField);
  setTabOrder(CompanyField, CommentField);
  setTabOrder(CommentField, SubmitButton);
  SetupBindings();
  Event_Open();
}

void GEOAccountRequestWindow::SetupBindings() {
  // The starting state is set by hand because toggled fires only on a change. The box starts
  // unticked, so the account ID field starts disabled.
  EditField1->setEnabled(UpgradeCheckBox->isChecked());
  connect(UpgradeCheckBox, &QCheckBox::toggled, EditField1, &QWidget::setEnabled);
}

void GEOAccountRequestWindow::Event_Open() {
  QXTools::RememberWindowPlace(this, kPostfix, QXTools::WindowPlace::PositionAndSize);
}

void GEOAccountRequestWindow::UpdateControls() {
  // Only empty fields count as missing, so a single space in both fields is enough to enable
  // Submit.
  SubmitButton->setEnabled(!NameField->text().isEmpty() && !CompanyField->toPlainText().isEmpty());
}

void GEOAccountRequestWindow::NameField_TextChange() {
  UpdateControls();
}

void GEOAccountRequestWindow::CompanyField_TextChange() {
  UpdateControls();
}

// The filter sees a key before the field handles it, so this test reads the old text. The
// textChanged handlers then catch the result.
bool GEOAccountRequestWindow::eventFilter(QObject *watched, QEvent *event) {
  // NameField_KeyDown and CompanyField_KeyDown: the key still goes to the field.
  if (event->type() == QEvent::KeyPress && (watched == NameField || watched == CompanyField))
    UpdateControls();
  // The base filter does not consume the event, so it still reaches the field.
  return QWidget::eventFilter(watched, event);
}

QString GEOAccountRequestWindow::MailBody() const {
  const QChar lf(u'\n');
  const QString upgrade = UpgradeCheckBox->isChecked() ? QStringLiteral("Yes") : QStringLiteral("No");
  // Each entry is a comma, a label, a line feed, the value and another line feed. For example, a
  // name of "Ann" adds ", Name= \nAnn\n". The comment comes last with no line feed after it, and
  // the account ID is included even when its field is disabled.
  QString body = QStringLiteral("Details ") + lf;
  body += QStringLiteral(", Name= ") + lf + NameField->text() + lf;
  body += QStringLiteral(", Type= ") + lf + AccountTypePopupMenu->currentText() + lf;
  body += QStringLiteral(", Upgrade= ") + lf + upgrade + lf;
  body += QStringLiteral(", Account ID= ") + lf + EditField1->text() + lf;
  body += QStringLiteral(", Company= ") + lf + CompanyField->toPlainText() + lf;
  body += QStringLiteral(", Comment= ") + lf + CommentField->toPlainText();
  return body;
}

QUrl GEOAccountRequestWindow::Mail() const {
  // The recipient address comes from HelpGEOCostWindow::SalesAddress.
  return QXMailTo::Compose(HelpGEOCostWindow::SalesAddress(), QStringLiteral("Plovar: GEO sign up "), MailBody());
}

void GEOAccountRequestWindow::SubmitButton_Action() {
  // The public action can also be called directly, so it checks the same state the button shows.
  if (!SubmitButton->isEnabled())
    return;
  UrlOpener::open(Mail());
  // Closing deletes the window because of WA_DeleteOnClose, and the entries go with it.
  close();
}

void GEOAccountRequestWindow::BevelButton11_Action() {
  HelpGEOCostWindow *plans = HelpGEOCostWindow::Instance();
  plans->show();
  plans->raise();
  plans->activateWindow();
}

void GEOAccountRequestWindow::keyPressEvent(QKeyEvent *event) {
  // Shared standard key handling gets the first chance at each key.
  if (QXStandardEvent::HandleStandardEvent(this, *event))
    return;
  QWidget::keyPressEvent(event);
}
