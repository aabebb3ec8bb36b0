/*
 * Runs the "Find Update" window. A click on Check starts a request on a MacPADVersionCheckSocket
 * and sets myDontCloseWindow. While that flag is set, the button is greyed, a second check is
 * refused and the window will not close. The socket's Finished signal clears the flag, copies the
 * version, notes, addresses and message into the controls, and enables each open button only if
 * its address passes IsWebAddress. The open buttons test the address again before handing it to
 * UrlOpener.
 */
#include "services/CheckVersionWindow.h"

#include "app/shared/QXAppServices.h"
#include "app/shared/QXBeep.h"
#include "app/shared/QXForm.h"
#include "app/shared/QXProgressWheel.h"
#include "app/shared/QXStandardEvent.h"
#include "app/shared/QXTools.h"
#include "app/shared/QXWindowLook.h"
#include "platform/UrlOpener.h"
#include "services/MacPADVersionCheckSocket.h"
#include "services/QXElidedLabel.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>

namespace {

constexpr int kWidth = 429;
// The form is laid out at this size; the window opens at kMinimumHeight instead.
constexpr int kHeight = 296;
// The window opens at its minimum height, 30 pixels more than the form's.
constexpr int kMinimumHeight = 326;

using namespace QXForm;

// The two hidden line edits hold the product page and download addresses that the open buttons
// read back. Both open buttons start disabled until a check returns usable addresses.
const Control kForm[] = {
    {"StaticText1", Kind::Label, {37, 60, 89, 20}, L | T, "Avail. Version", nullptr, kRightAligned},
    {"StaticText2", Kind::Label, {15, 92, 111, 20}, L | T, "Details", nullptr, kRightAligned},
    {"ReleaseNotesField", Kind::TextEdit, {138, 92, 265, 134}, L | T | R | B},
    {"CheckButton",
     Kind::Button,
     {335, 14, 69, 20},
     T | R,
     "Check",
     "Check for updates.\n\nThis operation requires an active internet connection.",
     kDefault},
    {"ProgressIndicator", Kind::Widget, {14, 259, 16, 16}, L | B, "", nullptr, kHidden, Make<QXProgressWheel>},
    {"productURLText", Kind::LineEdit, {9, 189, 175, 20}, 0, "", nullptr, kHidden},
    {"downloadURLText", Kind::LineEdit, {9, 214, 175, 20}, 0, "", nullptr, kHidden},
    {"OpenDownloadButton", Kind::Button, {257, 254, 147, 21}, R | B, "Download Application", nullptr, kDisabled},
    {"OpenInfoPageButton", Kind::Button, {98, 254, 147, 22}, R | B, "Open WebPage", nullptr, kDisabled},
    {"Separator1", Kind::Separator, {14, 44, 401, 4}, L | T | R},
    {"VersionText", Kind::LineEdit, {138, 60, 265, 20}, L | T | R},
    {"VersionField", Kind::Label, {138, 14, 53, 20}, L | T, "2.0", nullptr, kBold},
    {"StaticText5", Kind::Label, {15, 14, 111, 20}, L | T, "Installed Version", nullptr, kRightAligned},
    // Four pixels wider to the left than the form's 197, 14, 126 x 18: "New version found" in the
    // bold 12-pixel font needs 127 pixels and would otherwise be cut short.
    {"MessageField", Kind::Widget, {193, 14, 130, 18}, L | T | R, "", nullptr, kBold, Make<QXElidedLabel>},
    {"Separator2", Kind::Separator, {15, 238, 389, 4}, L | R | B},
};

// The notes come from outside: shown wrapped and cut short, so that no length of text (one
// long line above all) holds the window up while it is laid out.
QString NotesToShow(const QString &notes) {
  // Notes are cut after 8000 characters. A 9000-character text becomes its first 8000 characters
  // plus an ellipsis. If character 7999 is the first half of a surrogate pair, the cut moves back
  // to 7999 so no pair is split.
  if (notes.size() <= CheckVersionWindow::kMaxNotesShown)
    return notes;
  qsizetype cut = CheckVersionWindow::kMaxNotesShown;
  if (notes.at(cut - 1).isHighSurrogate())
    --cut;
  return notes.left(cut) + QChar(0x2026);
}

/// Only web addresses are opened, and only where they show their host: the version file comes
/// from outside.
bool IsWebAddress(const QString &text) {
  // This test runs before parsing, and any text it flags is refused outright.
  if (QXTools::HostPartMisleads(text))
    return false;
  const QUrl url(text, QUrl::StrictMode);
  return url.isValid() && !url.host().isEmpty() && url.userInfo().isEmpty() &&
         (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

// The address is tested again at click time, so opening does not rest on the button's enabled
// state alone.
void OpenWebAddress(const QString &text) {
  if (IsWebAddress(text))
    UrlOpener::open(QUrl(text, QUrl::StrictMode));
}

} // namespace

// Without application services the address is empty, and the check is then started with an empty
// address.
QString CheckVersionWindow::VersionFileURL() {
  QXAppServices *services = QXAppServices::Get();
  if (!services)
    return QString();
  return services->GetServerURL() + QStringLiteral("/downloads/PlovarMac.plist");
}

CheckVersionWindow::CheckVersionWindow()
    : QWidget(nullptr, Qt::Window), versionSocket(new MacPADVersionCheckSocket(this)) {
  setObjectName(QStringLiteral("CheckVersionWindow"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Find Update"));
  versionSocket->setObjectName(QStringLiteral("versionSocket"));
  connect(versionSocket, &MacPADVersionCheckSocket::Finished, this, &CheckVersionWindow::versionSocket_Finished);
  setMinimumSize(kWidth, kMinimumHeight);
  // Lifts the upper size limit so the window can be resized freely above its minimum.
  setMaximumSize(32000, 32000);
  resize(kWidth, kMinimumHeight);
  CreateControls();
}

void CheckVersionWindow::CreateControls() {
  QXWindowLook::SetPixelFont(this, 12);
  QXForm::CreateAll(this, QSize(kWidth, kHeight), kForm);
  ReleaseNotesField = QXForm::Child<QPlainTextEdit>(this, "ReleaseNotesField");
  ReleaseNotesField->setReadOnly(true);
  // With both scroll bars off and wrapping at the widget's width, anywhere if need be, even one
  // unbroken line wraps instead of widening the text.
  ReleaseNotesField->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ReleaseNotesField->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ReleaseNotesField->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  ReleaseNotesField->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);

  CheckButton = QXForm::Child<QPushButton>(this, "CheckButton");
  connect(CheckButton, &QPushButton::clicked, this, &CheckVersionWindow::CheckButton_Action);
  ProgressIndicator = QXForm::Child<QXProgressWheel>(this, "ProgressIndicator");
  productURLText = QXForm::Child<QLineEdit>(this, "productURLText");
  productURLText->setReadOnly(true);
  downloadURLText = QXForm::Child<QLineEdit>(this, "downloadURLText");
  downloadURLText->setReadOnly(true);
  OpenDownloadButton = QXForm::Child<QPushButton>(this, "OpenDownloadButton");
  connect(OpenDownloadButton, &QPushButton::clicked, this, &CheckVersionWindow::OpenDownloadButton_Action);
  OpenInfoPageButton = QXForm::Child<QPushButton>(this, "OpenInfoPageButton");
  connect(OpenInfoPageButton, &QPushButton::clicked, this, &CheckVersionWindow::OpenInfoPageButton_Action);
  VersionText = QXForm::Child<QLineEdit>(this, "VersionText");
  VersionText->setReadOnly(true);
  VersionField = QXForm::Child<QLabel>(this, "VersionField");
  // This replaces the form's placeholder "2.0" with the application's version, or with nothing
  // when services are missing. That text is also what a check sends as the installed version.
  VersionField_Open();
  MessageField = QXForm::Child<QXElidedLabel>(this, "MessageField");
  MessageField->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void CheckVersionWindow::VersionField_Open() {
  QXAppServices *services = QXAppServices::Get();
  VersionField->setText(services ? services->GetAppVersion() : QString());
}

void CheckVersionWindow::CheckButton_Action() {
  if (myDontCloseWindow)
    return; // Return pressed while the button is disabled
  // The flag and the greyed button are set before the request starts, so closing and a repeated
  // check are refused from then on.
  ProgressIndicator->show();
  myDontCloseWindow = true;
  CheckButton->setEnabled(false);
  versionSocket->CheckVersion(VersionFileURL(), VersionField->text());
}

// The result code is ignored. Every field is read back from the socket whatever the outcome, and
// only the first download address, index 0, is used.
void CheckVersionWindow::versionSocket_Finished(int32_t) {
  myDontCloseWindow = false;
  CheckButton->setEnabled(true);
  ProgressIndicator->hide();
  ReleaseNotesField->setPlainText(NotesToShow(versionSocket->ReleaseNotes()));
  VersionText->setText(versionSocket->NewVersion());
  // Moves the cursor to the start so the beginning of a long version string stays in view.
  VersionText->setCursorPosition(0);
  productURLText->setText(versionSocket->ProductPageURL());
  downloadURLText->setText(versionSocket->DownloadURL(0));
  OpenDownloadButton->setEnabled(IsWebAddress(downloadURLText->text()));
  OpenInfoPageButton->setEnabled(IsWebAddress(productURLText->text()));
  MessageField->SetText(versionSocket->ErrorMessage());
}

void CheckVersionWindow::OpenDownloadButton_Action() {
  OpenWebAddress(downloadURLText->text());
}

void CheckVersionWindow::OpenInfoPageButton_Action() {
  OpenWebAddress(productURLText->text());
}

void CheckVersionWindow::keyPressEvent(QKeyEvent *event) {
  if (QXStandardEvent::HandleStandardEvent(this, *event))
    return;
  // Return and Enter press Check only while it is enabled. During a check the key falls through to
  // the default handling.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && CheckButton->isEnabled()) {
    CheckButton->click();
    return;
  }
  QWidget::keyPressEvent(event);
}

void CheckVersionWindow::closeEvent(QCloseEvent *event) {
  // A close during a check is refused with a beep, and the window stays open until Finished clears
  // the flag.
  if (myDontCloseWindow) {
    QXBeep::Beep();
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}
