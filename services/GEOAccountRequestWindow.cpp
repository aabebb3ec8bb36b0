#include "services/GEOAccountRequestWindow.h"

#include "app/shared/QXAppServices.h"
#include "app/shared/QXMailTo.h"
#include "app/shared/QXStandardEvent.h"
#include "app/shared/QXToolsWindows.h"
#include "platform/UrlOpener.h"
#include "services/HelpGEOCostWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QUrl>

namespace {

constexpr int kWidth = 563;
constexpr int kHeight = 406;
const QString kPostfix = QStringLiteral("GEOAccountRequest");

using E = QXFormBuilder::Edge;

QStringList PlanRows() {
  // The blanks before "[" line the brackets up; they are part of the rows.
  return {QStringLiteral("Demo Account (100 free retrievals)"), QStringLiteral("20K Plan   [20,000 Retrievals]"),
          QStringLiteral("50K Plan   [50,000 Retrievals]"), QStringLiteral("100K Plan [100,000 Retrievals]"),
          QStringLiteral("3M Plan    [5,000 retrievals a day, 3 month]")};
}

} // namespace

GEOAccountRequestWindow *GEOAccountRequestWindow::Instance() {
  static QPointer<GEOAccountRequestWindow> theWindow;
  if (!theWindow)
    theWindow = new GEOAccountRequestWindow();
  return theWindow;
}

GEOAccountRequestWindow::GEOAccountRequestWindow()
    : QWidget(nullptr, Qt::Window), myForm(this, QSize(kWidth, kHeight)) {
  setObjectName(QStringLiteral("GEOAccountRequestWindow"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("GEO Account Request Form"));
  setMinimumSize(kWidth, kHeight);
  resize(kWidth, kHeight);

  const int wide = E::kLeft | E::kTop | E::kRight;
  myForm.Label("StaticText1", QStringLiteral("Complete the below form to request a GEO account from kolvane."),
               QRect(20, 14, 523, 20), wide);
  SubmitButton =
      myForm.Button("SubmitButton", QStringLiteral("Submit Request"), QRect(413, 364, 130, 24), E::kRight | E::kBottom);
  SubmitButton->setEnabled(false);
  connect(SubmitButton, &QPushButton::clicked, this, &GEOAccountRequestWindow::SubmitButton_Action);
  myForm.Label("StaticText2", QStringLiteral("Account Type"), QRect(20, 56, 150, 20));
  myForm.Separator("Separator1", QRect(20, 40, 523, 4), wide);
  AccountTypePopupMenu = myForm.Popup("AccountTypePopupMenu", PlanRows(), QRect(180, 54, 363, 24), wide);
  myForm.Label("StaticText3", QStringLiteral("Account Upgrade"), QRect(20, 86, 150, 20));
  UpgradeCheckBox = myForm.CheckBox("UpgradeCheckBox", QStringLiteral("Yes"), QRect(180, 86, 120, 20));
  myForm.Label("StaticText4", QStringLiteral("Name / Email Address (*)"), QRect(20, 146, 155, 20));
  NameField = myForm.LineEdit("NameField", QRect(180, 145, 363, 22), wide);
  QLabel *companyLabel =
      myForm.Label("StaticText5", QStringLiteral("Company and \nFull Address (*)"), QRect(20, 176, 150, 34));
  companyLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  CompanyField = myForm.TextArea("CompanyField", QRect(180, 176, 363, 58), wide);
  CompanyField->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  myForm.Label("StaticText6", QStringLiteral("Comments"), QRect(20, 244, 150, 20));
  CommentField = myForm.TextArea("CommentField", QRect(180, 244, 363, 100), wide | E::kBottom);
  CommentField->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  myForm.Label("StaticText7", QStringLiteral("Account ID"), QRect(20, 116, 150, 20));
  EditField1 = myForm.LineEdit("EditField1", QRect(180, 115, 363, 22), wide);
  auto *help = myForm.Button("BevelButton11", QString(), QRect(20, 358, 36, 36), E::kLeft | E::kBottom);
  if (QXAppServices *services = QXAppServices::Get())
    if (const QPixmap *picture = services->GetHelpPicture()) {
      help->setIcon(*picture);
      help->setIconSize(QSize(28, 28));
    }
  connect(help, &QPushButton::clicked, this, &GEOAccountRequestWindow::BevelButton11_Action);
  myForm.Label("StaticText8", QStringLiteral("Please complete fields marked with (*)."), QRect(66, 366, 300, 20),
               E::kLeft | E::kBottom);

  connect(NameField, &QLineEdit::textChanged, this, &GEOAccountRequestWindow::NameField_TextChange);
  connect(CompanyField, &QPlainTextEdit::textChanged, this, &GEOAccountRequestWindow::CompanyField_TextChange);
  NameField->installEventFilter(this);
  CompanyField->installEventFilter(this);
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
  EditField1->setEnabled(UpgradeCheckBox->isChecked());
  connect(UpgradeCheckBox, &QCheckBox::toggled, EditField1, &QWidget::setEnabled);
}

void GEOAccountRequestWindow::Event_Open() {
  QXTools::RememberWindowPlace(this, kPostfix, QXTools::WindowPlace::PositionAndSize);
}

void GEOAccountRequestWindow::UpdateControls() {
  SubmitButton->setEnabled(!NameField->text().isEmpty() && !CompanyField->toPlainText().isEmpty());
}

void GEOAccountRequestWindow::NameField_TextChange() {
  UpdateControls();
}

void GEOAccountRequestWindow::CompanyField_TextChange() {
  UpdateControls();
}

bool GEOAccountRequestWindow::eventFilter(QObject *watched, QEvent *event) {
  // NameField_KeyDown and CompanyField_KeyDown: the key still goes to the field.
  if (event->type() == QEvent::KeyPress && (watched == NameField || watched == CompanyField))
    UpdateControls();
  return QWidget::eventFilter(watched, event);
}

QString GEOAccountRequestWindow::MailBody() const {
  const QChar lf(u'\n');
  const QString upgrade = UpgradeCheckBox->isChecked() ? QStringLiteral("Yes") : QStringLiteral("No");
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
  return QXMailTo::Compose(HelpGEOCostWindow::SalesAddress(), QStringLiteral("Plovar: GEO sign up "), MailBody());
}

void GEOAccountRequestWindow::SubmitButton_Action() {
  if (!SubmitButton->isEnabled())
    return;
  UrlOpener::open(Mail());
  close();
}

void GEOAccountRequestWindow::BevelButton11_Action() {
  HelpGEOCostWindow *plans = HelpGEOCostWindow::Instance();
  plans->show();
  plans->raise();
  plans->activateWindow();
}

void GEOAccountRequestWindow::keyPressEvent(QKeyEvent *event) {
  if (QXStandardEvent::HandleStandardEvent(this, *event))
    return;
  QWidget::keyPressEvent(event);
}
