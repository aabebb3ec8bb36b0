#include "services/CheckVersionWindow.h"

#include "app/shared/QXAppServices.h"
#include "app/shared/QXBeep.h"
#include "app/shared/QXProgressWheel.h"
#include "app/shared/QXStandardEvent.h"
#include "platform/UrlOpener.h"
#include "services/MacPADVersionCheckSocket.h"
#include "services/QXElidedLabel.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QUrl>

namespace {

constexpr int kWidth = 429;
constexpr int kHeight = 296;
// The window opens at its minimum height, 30 pixels more than the form's.
constexpr int kMinimumHeight = 326;

using E = QXFormBuilder::Edge;

// The notes come from outside: shown wrapped and cut short, so that no length of text (one
// long line above all) holds the window up while it is laid out.
QString NotesToShow(const QString &notes) {
  if (notes.size() <= CheckVersionWindow::kMaxNotesShown)
    return notes;
  qsizetype cut = CheckVersionWindow::kMaxNotesShown;
  if (notes.at(cut - 1).isHighSurrogate())
    --cut;
  return notes.left(cut) + QChar(0x2026);
}

/// Only web addresses are opened: the version file comes from outside.
bool IsWebAddress(const QString &text) {
  const QUrl url(text, QUrl::StrictMode);
  return url.isValid() && !url.host().isEmpty() &&
         (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

void OpenWebAddress(const QString &text) {
  if (IsWebAddress(text))
    UrlOpener::open(QUrl(text, QUrl::StrictMode));
}

} // namespace

CheckVersionWindow *CheckVersionWindow::Instance() {
  static QPointer<CheckVersionWindow> theWindow;
  if (!theWindow)
    theWindow = new CheckVersionWindow();
  return theWindow;
}

QString CheckVersionWindow::VersionFileURL() {
  QXAppServices *services = QXAppServices::Get();
  if (!services)
    return QString();
  return services->GetServerURL() + QStringLiteral("/downloads/PlovarMac.plist");
}

CheckVersionWindow::CheckVersionWindow()
    : QWidget(nullptr, Qt::Window), myForm(this, QSize(kWidth, kHeight)),
      versionSocket(new MacPADVersionCheckSocket(this)) {
  setObjectName(QStringLiteral("CheckVersionWindow"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Find Update"));
  versionSocket->setObjectName(QStringLiteral("versionSocket"));
  connect(versionSocket, &MacPADVersionCheckSocket::Finished, this, &CheckVersionWindow::versionSocket_Finished);
  setMinimumSize(kWidth, kMinimumHeight);
  setMaximumSize(32000, 32000);
  resize(kWidth, kMinimumHeight);
  CreateControls();
}

void CheckVersionWindow::CreateControls() {
  myForm.Label("StaticText1", QStringLiteral("Avail. Version"), QRect(37, 60, 89, 20), E::kLeft | E::kTop,
               Qt::AlignRight);
  myForm.Label("StaticText2", QStringLiteral("Details"), QRect(15, 92, 111, 20), E::kLeft | E::kTop, Qt::AlignRight);

  ReleaseNotesField =
      myForm.TextArea("ReleaseNotesField", QRect(138, 92, 265, 134), E::kLeft | E::kTop | E::kRight | E::kBottom);
  ReleaseNotesField->setReadOnly(true);
  ReleaseNotesField->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ReleaseNotesField->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ReleaseNotesField->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  ReleaseNotesField->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);

  CheckButton = myForm.Button("CheckButton", QStringLiteral("Check"), QRect(335, 14, 69, 20), E::kTop | E::kRight);
  CheckButton->setDefault(true);
  CheckButton->setToolTip(
      QStringLiteral("Check for updates.\n\nThis operation requires an active internet connection."));
  connect(CheckButton, &QPushButton::clicked, this, &CheckVersionWindow::CheckButton_Action);

  ProgressIndicator =
      myForm.Place(new QXProgressWheel(this), "ProgressIndicator", QRect(14, 259, 16, 16), E::kLeft | E::kBottom);
  ProgressIndicator->hide();

  productURLText = myForm.LineEdit("productURLText", QRect(9, 189, 175, 20), E::kNone);
  productURLText->setReadOnly(true);
  productURLText->hide();
  downloadURLText = myForm.LineEdit("downloadURLText", QRect(9, 214, 175, 20), E::kNone);
  downloadURLText->setReadOnly(true);
  downloadURLText->hide();

  OpenDownloadButton = myForm.Button("OpenDownloadButton", QStringLiteral("Download Application"),
                                     QRect(257, 254, 147, 21), E::kRight | E::kBottom);
  OpenDownloadButton->setEnabled(false);
  connect(OpenDownloadButton, &QPushButton::clicked, this, &CheckVersionWindow::OpenDownloadButton_Action);
  OpenInfoPageButton = myForm.Button("OpenInfoPageButton", QStringLiteral("Open WebPage"), QRect(98, 254, 147, 22),
                                     E::kRight | E::kBottom);
  OpenInfoPageButton->setEnabled(false);
  connect(OpenInfoPageButton, &QPushButton::clicked, this, &CheckVersionWindow::OpenInfoPageButton_Action);

  myForm.Separator("Separator1", QRect(14, 44, 401, 4), E::kLeft | E::kTop | E::kRight);

  VersionText = myForm.LineEdit("VersionText", QRect(138, 60, 265, 20), E::kLeft | E::kTop | E::kRight);
  VersionText->setReadOnly(true);

  VersionField = myForm.Label("VersionField", QStringLiteral("2.0"), QRect(138, 14, 53, 20));
  VersionField->setFont(QXFormBuilder::Font(12, /*bold=*/true));
  VersionField_Open();

  myForm.Label("StaticText5", QStringLiteral("Installed Version"), QRect(15, 14, 111, 20), E::kLeft | E::kTop,
               Qt::AlignRight);

  // Four pixels wider to the left than the form's 197, 14, 126 x 18: "New version found" in the
  // bold 12-pixel font needs 127 pixels and would otherwise be cut short.
  MessageField =
      myForm.Place(new QXElidedLabel(this), "MessageField", QRect(193, 14, 130, 18), E::kLeft | E::kTop | E::kRight);
  MessageField->setFont(QXFormBuilder::Font(12, /*bold=*/true));
  MessageField->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  myForm.Separator("Separator2", QRect(15, 238, 389, 4), E::kLeft | E::kRight | E::kBottom);
}

void CheckVersionWindow::VersionField_Open() {
  QXAppServices *services = QXAppServices::Get();
  VersionField->setText(services ? services->GetAppVersion() : QString());
}

void CheckVersionWindow::CheckButton_Action() {
  if (myDontCloseWindow)
    return; // Return pressed while the button is disabled
  ProgressIndicator->show();
  myDontCloseWindow = true;
  CheckButton->setEnabled(false);
  versionSocket->CheckVersion(VersionFileURL(), VersionField->text());
}

void CheckVersionWindow::versionSocket_Finished(int32_t) {
  myDontCloseWindow = false;
  CheckButton->setEnabled(true);
  ProgressIndicator->hide();
  ReleaseNotesField->setPlainText(NotesToShow(versionSocket->ReleaseNotes()));
  VersionText->setText(versionSocket->NewVersion());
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
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && CheckButton->isEnabled()) {
    CheckButton->click();
    return;
  }
  QWidget::keyPressEvent(event);
}

void CheckVersionWindow::closeEvent(QCloseEvent *event) {
  if (myDontCloseWindow) {
    QXBeep::Beep();
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}
