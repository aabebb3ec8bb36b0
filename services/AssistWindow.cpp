#include "services/AssistWindow.h"

#include "app/shared/QXAppServices.h"
#include "app/shared/QXPreferenceStore.h"
#include "app/shared/QXWindowLook.h"
#include "services/AssistPages.h"

#include <QBitmap>
#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>

namespace {

constexpr int kWidth = 619;
constexpr int kHeight = 298;
const QString kPreference = QStringLiteral("Jorvel_ShowAssistant");

} // namespace

AssistWindow *AssistWindow::Instance() {
  static QPointer<AssistWindow> theWindow;
  if (!theWindow) {
    theWindow = new AssistWindow();
    theWindow->Constructor();
  }
  return theWindow;
}

AssistWindow::AssistWindow() : QWidget(nullptr, Qt::Tool), myForm(this, QSize(kWidth, kHeight)) {
  setObjectName(QStringLiteral("AssistWindow"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Assistant"));
  setFixedSize(kWidth, kHeight);
  QXWindowLook::SetBackground(this);

  StaticText1 = myForm.Label("StaticText1", QString(), QRect(148, 14, 451, 26));
  StaticText1->setFont(QXFormBuilder::Font(18));
  StaticText2 = myForm.Label("StaticText2", QString(), QRect(148, 54, 451, 198));
  StaticText2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  StaticText2->setWordWrap(true);
  myForm.Separator("Separator1", QRect(148, 44, 451, 4));
  BevelButton1 = myForm.Button("BevelButton1", QStringLiteral("Next"), QRect(495, 258, 104, 22));
  connect(BevelButton1, &QPushButton::clicked, this, &AssistWindow::BevelButton1_Action);
  BevelButton2 = myForm.Button("BevelButton2", QStringLiteral("Previous"), QRect(383, 258, 104, 22));
  BevelButton2->setEnabled(false);
  connect(BevelButton2, &QPushButton::clicked, this, &AssistWindow::BevelButton2_Action);
  auto *panel = myForm.Place(new QLabel(this), "Rectangle1", QRect(0, 0, 129, kHeight));
  panel->setStyleSheet(QStringLiteral("background-color: #BFBFBF; border: 1px solid #BFBFBF;"));
  ImageWell1 = myForm.Place(new QLabel(this), "ImageWell1", QRect(11, 14, 107, 107));
  ImageWell1->setAlignment(Qt::AlignCenter);
  ImageWell1->setFrameShape(QFrame::StyledPanel);
  ImageWell1->setFrameShadow(QFrame::Sunken);
  CheckBox1 = myForm.CheckBox("CheckBox1", QStringLiteral("Disable Assistant"), QRect(148, 259, 220, 20));
  panel->lower();

  ImageWell1_Open();
  CheckBox1_Open();
  connect(CheckBox1, &QCheckBox::toggled, this, &AssistWindow::CheckBox1_Action);
  Event_Open();
}

void AssistWindow::Constructor() {
  myStep = 1;
}

void AssistWindow::Event_Open() {
  myStep = 1;
  ShowPage(myStep);
}

void AssistWindow::ShowPage(int page) {
  StaticText1->setText(AssistPages::Heading(page));
  StaticText2->setText(AssistPages::Body(page));
}

void AssistWindow::BevelButton1_Action() {
  BevelButton1->setEnabled(true);
  BevelButton2->setEnabled(true);
  if (myStep < 1 || myStep > 4)
    return;
  ++myStep;
  ShowPage(myStep);
  if (myStep == AssistPages::kPageCount)
    BevelButton1->setEnabled(false);
}

void AssistWindow::BevelButton2_Action() {
  BevelButton2->setEnabled(true);
  BevelButton1->setEnabled(true);
  if (myStep < 2 || myStep > 5)
    return;
  --myStep;
  ShowPage(myStep);
  if (myStep == 1)
    BevelButton2->setEnabled(false);
}

void AssistWindow::ImageWell1_Open() {
  QXAppServices *services = QXAppServices::Get();
  const QPixmap *logo = services ? services->GetAppLogo() : nullptr;
  if (!logo || logo->isNull())
    return;
  QImage picture(ImageWell1->width() - 20, ImageWell1->height() - 20, QImage::Format_RGB32);
  if (picture.isNull())
    return;
  picture.fill(Qt::white);
  {
    QPainter p(&picture);
    // The whole logo covers the whole picture; its proportions are not kept.
    p.drawPixmap(picture.rect(), *logo);
  }
  QPixmap well = QPixmap::fromImage(picture);
  well.setMask(well.createMaskFromColor(Qt::white));
  ImageWell1->setPixmap(well);
}

void AssistWindow::CheckBox1_Open() {
  QXPreferenceStore *store = QXAppServices::Preferences();
  CheckBox1->setChecked(store && store->GetProperty(kPreference).ToBoolean());
}

void AssistWindow::CheckBox1_Action() {
  if (QXPreferenceStore *store = QXAppServices::Preferences())
    store->SetProperty(kPreference, CheckBox1->isChecked());
}
