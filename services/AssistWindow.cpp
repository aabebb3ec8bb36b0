/*
 * Builds the assistant tool window from the kForm table, looks its controls up by name and steps
 * through AssistPages with Next and Previous. myStep holds the page shown, and ShowPage redraws
 * both labels from it. The button handlers keep Previous disabled on page 1 and Next disabled on
 * the last page. The tick box mirrors the "Jorvel_ShowAssistant" preference: it is read once when
 * the window is built and written on every toggle.
 */
#include "services/AssistWindow.h"

#include "app/shared/QXAppServices.h"
#include "app/shared/QXForm.h"
#include "app/shared/QXPreferenceStore.h"
#include "app/shared/QXWindowLook.h"
#include "services/AssistPages.h"

#include <QBitmap>
#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

namespace {

constexpr int kWidth = 619;
constexpr int kHeight = 298;
const QString kPreference = QStringLiteral("Jorvel_ShowAssistant");

using namespace QXForm;

// Each name here must match a QXForm::Child lookup in the constructor. Previous starts disabled
// because the window opens on page 1.
const Control kForm[] = {
    {"StaticText1", Kind::Label, {148, 14, 451, 26}},
    {"StaticText2", Kind::Label, {148, 54, 451, 198}, L | T, "", nullptr, kMultiLine},
    {"Separator1", Kind::Separator, {148, 44, 451, 4}},
    {"BevelButton1", Kind::Button, {495, 258, 104, 22}, L | T, "Next"},
    {"BevelButton2", Kind::Button, {383, 258, 104, 22}, L | T, "Previous", nullptr, kDisabled},
    {"Rectangle1", Kind::Widget, {0, 0, 129, kHeight}, L | T, "", nullptr, 0, Make<QLabel>},
    {"ImageWell1", Kind::Widget, {11, 14, 107, 107}, L | T, "", nullptr, 0, Make<QLabel>},
    {"CheckBox1", Kind::CheckBox, {148, 259, 220, 20}, L | T, "Disable Assistant"},
};

} // namespace

AssistWindow::AssistWindow() : QWidget(nullptr, Qt::Tool) {
  setObjectName(QStringLiteral("AssistWindow"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Assistant"));
  setFixedSize(kWidth, kHeight);
  QXWindowLook::SetPixelFont(this, 12);
  QXWindowLook::SetBackground(this);

  QXForm::CreateAll(this, QSize(kWidth, kHeight), kForm);
  StaticText1 = QXForm::Child<QLabel>(this, "StaticText1");
  StaticText1->setFont(QXWindowLook::PixelFont(font(), 18));
  StaticText2 = QXForm::Child<QLabel>(this, "StaticText2");
  BevelButton1 = QXForm::Child<QPushButton>(this, "BevelButton1");
  connect(BevelButton1, &QPushButton::clicked, this, &AssistWindow::BevelButton1_Action);
  BevelButton2 = QXForm::Child<QPushButton>(this, "BevelButton2");
  connect(BevelButton2, &QPushButton::clicked, this, &AssistWindow::BevelButton2_Action);
  auto *panel = QXForm::Child<QLabel>(this, "Rectangle1");
  panel->setStyleSheet(QStringLiteral("background-color: #BFBFBF; border: 1px solid #BFBFBF;"));
  // The grey panel covers the whole left strip, including the image well's area, so it is lowered
  // beneath its sibling controls.
  panel->lower();
  ImageWell1 = QXForm::Child<QLabel>(this, "ImageWell1");
  ImageWell1->setAlignment(Qt::AlignCenter);
  ImageWell1->setFrameShape(QFrame::StyledPanel);
  ImageWell1->setFrameShadow(QFrame::Sunken);
  CheckBox1 = QXForm::Child<QCheckBox>(this, "CheckBox1");

  ImageWell1_Open();
  // The box is set from the preference before toggled is connected, so loading the stored value
  // does not write it straight back.
  CheckBox1_Open();
  connect(CheckBox1, &QCheckBox::toggled, this, &AssistWindow::CheckBox1_Action);
  Event_Open();
  // Event_Open has already shown page 1. Constructor only sets myStep to 1 again and does not
  // redraw.
  Constructor();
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

// Both buttons are enabled first, and Next is then disabled only on reaching the last page. For
// example, from page 4 a click shows page 5 and greys Next. On page 5 the guard returns at once.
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
  // Only pages 2 to 5 can step back. From page 2 a click shows page 1 and greys Previous again.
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
  // The picture is 20 pixels smaller than the well each way, so a 107-pixel well gives 87 by 87
  // and leaves a margin inside the frame. A non-positive size yields a null image and the well
  // stays empty.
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
  // Every pure white pixel becomes transparent, both the fill around the logo and any white inside
  // the logo itself.
  well.setMask(well.createMaskFromColor(Qt::white));
  ImageWell1->setPixmap(well);
}

void AssistWindow::CheckBox1_Open() {
  QXPreferenceStore *store = QXAppServices::Preferences();
  // With no preference store, the box starts unticked.
  CheckBox1->setChecked(store && store->GetProperty(kPreference).ToBoolean());
}

void AssistWindow::CheckBox1_Action() {
  // With no store, the toggle is not saved anywhere.
  if (QXPreferenceStore *store = QXAppServices::Preferences())
    store->SetProperty(kPreference, CheckBox1->isChecked());
}
