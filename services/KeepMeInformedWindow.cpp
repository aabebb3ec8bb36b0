#include "services/KeepMeInformedWindow.h"

#include "app/shared/QXMailTo.h"
#include "app/shared/QXToolsWindows.h"
#include "platform/UrlOpener.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 260;
const QString kPostfix = QStringLiteral("KeepMeInformed");

using E = QXFormBuilder::Edge;

QStringList RatingRows() {
  // "Moderate" carries a TAB: it is part of the row's text wherever the text is read.
  return {QStringLiteral("Choose!"), QStringLiteral("Good"), QStringLiteral("Moderate\t"), QStringLiteral("Bad")};
}

QStringList UseRows() {
  return {QStringLiteral("Choose!"), QStringLiteral("Business"), QStringLiteral("Personal"),
          QStringLiteral("Undefined")};
}

} // namespace

KeepMeInformedWindow *KeepMeInformedWindow::Instance() {
  static QPointer<KeepMeInformedWindow> theWindow;
  if (!theWindow)
    theWindow = new KeepMeInformedWindow();
  return theWindow;
}

QString KeepMeInformedWindow::SoftwareAddress() {
  return QStringLiteral("software@kolvane.com");
}

KeepMeInformedWindow::KeepMeInformedWindow()
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                           Qt::CustomizeWindowHint),
      myForm(this, QSize(kWidth, kHeight)) {
  setObjectName(QStringLiteral("KeepMeInformedWindow"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Keep Me Informed"));
  setFixedSize(kWidth, kHeight);

  auto label = [this](const char *name, const char *text, const QRect &place) {
    myForm.Label(name, QString::fromLatin1(text), place, E::kLeft | E::kTop, Qt::AlignRight);
  };
  label("StaticText2", "Name", QRect(20, 20, 110, 20));
  NameField = myForm.LineEdit("NameField", QRect(140, 19, 380, 22));
  CompanyField = myForm.LineEdit("CompanyField", QRect(140, 49, 380, 22));
  EmailField = myForm.LineEdit("EmailField", QRect(140, 79, 380, 22));
  label("StaticText3", "Company", QRect(20, 50, 110, 20));
  label("StaticText4", "Ease of Use", QRect(20, 128, 110, 20));
  label("StaticText7", "Email address", QRect(20, 80, 110, 20));
  label("StaticText8", "User Interface", QRect(274, 128, 110, 20));
  label("StaticText9", "Functionality", QRect(20, 162, 110, 20));
  GUIPopup = myForm.Popup("GUIPopup", RatingRows(), QRect(394, 126, 126, 24));
  EOUField = myForm.Popup("EOUField", RatingRows(), QRect(140, 126, 126, 24));
  FunctionalityIPopup = myForm.Popup("FunctionalityIPopup", RatingRows(), QRect(140, 160, 126, 24));
  auto *prepare = myForm.Button("PushButton1", QStringLiteral("Prepare Email"), QRect(400, 220, 120, 24));
  prepare->setDefault(true);
  connect(prepare, &QPushButton::clicked, this, &KeepMeInformedWindow::PushButton1_Action);
  label("StaticText10", "Intended Use", QRect(274, 162, 110, 20));
  UsecasePopup = myForm.Popup("UsecasePopup", UseRows(), QRect(394, 160, 126, 24));
  auto *cancel = myForm.Button("PushButton2", QStringLiteral("Cancel"), QRect(290, 220, 100, 24));
  connect(cancel, &QPushButton::clicked, this, &KeepMeInformedWindow::PushButton2_Action);
  myForm.Separator("Separator1", QRect(20, 111, 500, 4));
  myForm.Separator("Separator2", QRect(20, 198, 500, 4));

  // Return in an edit field presses the default button.
  for (QLineEdit *field : {NameField, CompanyField, EmailField})
    connect(field, &QLineEdit::returnPressed, prepare, &QPushButton::click);
  setTabOrder(NameField, CompanyField);
  setTabOrder(CompanyField, EmailField);
  setTabOrder(EmailField, EOUField);
  setTabOrder(EOUField, GUIPopup);
  setTabOrder(GUIPopup, FunctionalityIPopup);
  setTabOrder(FunctionalityIPopup, UsecasePopup);
  Event_Open();
}

void KeepMeInformedWindow::Event_Open() {
  if (const QScreen *screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - QPoint(kWidth / 2, kHeight / 2));
  QXTools::RememberWindowPlace(this, kPostfix, QXTools::WindowPlace::PositionAndSize);
}

QString KeepMeInformedWindow::MailBody() const {
  return QStringLiteral("KME/Plovar: U=") + NameField->text() + QStringLiteral(", C=") + CompanyField->text() +
         QStringLiteral(", E=") + EmailField->text() + QStringLiteral(", EOU=") + EOUField->currentText() +
         QStringLiteral(", GUI=") + GUIPopup->currentText() + QStringLiteral(", F=") +
         FunctionalityIPopup->currentText() + QStringLiteral(", IU=") + UsecasePopup->currentText();
}

QUrl KeepMeInformedWindow::Mail() const {
  return QXMailTo::Compose(SoftwareAddress(), QStringLiteral("Keep me informed: Plovar"), MailBody());
}

void KeepMeInformedWindow::PushButton1_Action() {
  UrlOpener::open(Mail());
  close();
}

void KeepMeInformedWindow::PushButton2_Action() {
  close();
}
