/*
 * Shows a form for name, company, e-mail address, three ratings and an intended use, and turns the
 * entries into a mailto: URL that is handed to the mail client. The constructor builds the
 * controls from kForm, then looks each one up again by its table name into the pointer fields that
 * MailBody reads. Those names must match the table. Return in any edit field clicks "Prepare
 * Email". That button opens the mail and closes the window. Because of WA_DeleteOnClose, closing
 * destroys the widget along with its entries.
 */
#include "services/KeepMeInformedWindow.h"

#include "app/shared/QXForm.h"
#include "app/shared/QXMailTo.h"
#include "app/shared/QXToolsWindows.h"
#include "app/shared/QXWindowLook.h"
#include "platform/UrlOpener.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 260;
const QString kPostfix = QStringLiteral("KeepMeInformed");

using namespace QXForm;

// "Moderate" carries a TAB: it is part of the row's text wherever the text is read.
const char *const kRatingRows = "Choose!\nGood\nModerate\t\nBad";
const char *const kUseRows = "Choose!\nBusiness\nPersonal\nUndefined";

// The three rating popups share kRatingRows, so they offer the same rows. The table order is not
// the tab order; the constructor sets that separately.
const Control kForm[] = {
    {"StaticText2", Kind::Label, {20, 20, 110, 20}, L | T, "Name", nullptr, kRightAligned},
    {"NameField", Kind::LineEdit, {140, 19, 380, 22}},
    {"CompanyField", Kind::LineEdit, {140, 49, 380, 22}},
    {"EmailField", Kind::LineEdit, {140, 79, 380, 22}},
    {"StaticText3", Kind::Label, {20, 50, 110, 20}, L | T, "Company", nullptr, kRightAligned},
    {"StaticText4", Kind::Label, {20, 128, 110, 20}, L | T, "Ease of Use", nullptr, kRightAligned},
    {"StaticText7", Kind::Label, {20, 80, 110, 20}, L | T, "Email address", nullptr, kRightAligned},
    {"StaticText8", Kind::Label, {274, 128, 110, 20}, L | T, "User Interface", nullptr, kRightAligned},
    {"StaticText9", Kind::Label, {20, 162, 110, 20}, L | T, "Functionality", nullptr, kRightAligned},
    {"GUIPopup", Kind::Popup, {394, 126, 126, 24}, L | T, kRatingRows},
    {"EOUField", Kind::Popup, {140, 126, 126, 24}, L | T, kRatingRows},
    {"FunctionalityIPopup", Kind::Popup, {140, 160, 126, 24}, L | T, kRatingRows},
    {"PushButton1", Kind::Button, {400, 220, 120, 24}, L | T, "Prepare Email", nullptr, kDefault},
    {"StaticText10", Kind::Label, {274, 162, 110, 20}, L | T, "Intended Use", nullptr, kRightAligned},
    {"UsecasePopup", Kind::Popup, {394, 160, 126, 24}, L | T, kUseRows},
    {"PushButton2", Kind::Button, {290, 220, 100, 24}, L | T, "Cancel"},
    {"Separator1", Kind::Separator, {20, 111, 500, 4}},
    {"Separator2", Kind::Separator, {20, 198, 500, 4}},
};

} // namespace

QString KeepMeInformedWindow::SoftwareAddress() {
  return QStringLiteral("software@kolvane.com");
}

// A plain Qt::Window rather than the tool window the help dialog uses, so it gets its own place
// among top-level windows.
KeepMeInformedWindow::KeepMeInformedWindow()
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                           Qt::CustomizeWindowHint) {
  setObjectName(QStringLiteral("KeepMeInformedWindow"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Keep Me Informed"));
  setFixedSize(kWidth, kHeight);
  QXWindowLook::SetPixelFont(this, 12);

  QXForm::CreateAll(this, QSize(kWidth, kHeight), kForm);
  // Child looks controls up by object name. These fields are children of the window and are
  // destroyed with it.
  NameField = QXForm::Child<QLineEdit>(this, "NameField");
  CompanyField = QXForm::Child<QLineEdit>(this, "CompanyField");
  EmailField = QXForm::Child<QLineEdit>(this, "EmailField");
  GUIPopup = QXForm::Child<QComboBox>(this, "GUIPopup");
  EOUField = QXForm::Child<QComboBox>(this, "EOUField");
  FunctionalityIPopup = QXForm::Child<QComboBox>(this, "FunctionalityIPopup");
  UsecasePopup = QXForm::Child<QComboBox>(this, "UsecasePopup");
  auto *prepare = QXForm::Child<QPushButton>(this, "PushButton1");
  connect(prepare, &QPushButton::clicked, this, &KeepMeInformedWindow::PushButton1_Action);
  connect(QXForm::Child<QPushButton>(this, "PushButton2"), &QPushButton::clicked, this,
          &KeepMeInformedWindow::PushButton2_Action);

  // Return in an edit field presses the default button.
  for (QLineEdit *field : {NameField, CompanyField, EmailField})
    connect(field, &QLineEdit::returnPressed, prepare, &QPushButton::click);
  // Tab moves row by row, left to right: EOU at x 140 then GUI at x 394 on the first rating row,
  // then Functionality and Intended Use on the second.
  setTabOrder(NameField, CompanyField);
  setTabOrder(CompanyField, EmailField);
  setTabOrder(EmailField, EOUField);
  setTabOrder(EOUField, GUIPopup);
  setTabOrder(GUIPopup, FunctionalityIPopup);
  setTabOrder(FunctionalityIPopup, UsecasePopup);
  Event_Open();
}

void KeepMeInformedWindow::Event_Open() {
  // Centres on the primary screen's available area only, not over the front window. Example: an
  // area of 0,0 to 1920 by 1080 has centre 959,539, so the window moves to 689,409. With no
  // primary screen the window is not moved.
  if (const QScreen *screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - QPoint(kWidth / 2, kHeight / 2));
  QXTools::RememberWindowPlace(this, kPostfix, QXTools::WindowPlace::PositionAndSize);
}

// Reads each control at call time. Example: Name "Ann", empty Company, EOU "Good", GUI "Moderate"
// and IU "Business" give the prefix, then "U=Ann, C=, E=…, EOU=Good, GUI=Moderate" plus its TAB,
// ", F=…, IU=Business".
QString KeepMeInformedWindow::MailBody() const {
  return QStringLiteral("KME/Plovar: U=") + NameField->text() + QStringLiteral(", C=") + CompanyField->text() +
         QStringLiteral(", E=") + EmailField->text() + QStringLiteral(", EOU=") + EOUField->currentText() +
         QStringLiteral(", GUI=") + GUIPopup->currentText() + QStringLiteral(", F=") +
         FunctionalityIPopup->currentText() + QStringLiteral(", IU=") + UsecasePopup->currentText();
}

QUrl KeepMeInformedWindow::Mail() const {
  return QXMailTo::Compose(SoftwareAddress(), QStringLiteral("Keep me informed: Plovar"), MailBody());
}

// The URL is built before close(), because closing deletes the window and the fields that Mail
// reads.
void KeepMeInformedWindow::PushButton1_Action() {
  UrlOpener::open(Mail());
  close();
}

void KeepMeInformedWindow::PushButton2_Action() {
  close();
}
