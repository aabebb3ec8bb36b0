/*
 * Builds the QuickTip tool window from a form table, gives the headline an 18-pixel font and
 * paints a grey strip down the left edge. The check box is loaded from the stored "showQuickTip"
 * value before its toggled signal is connected, so loading writes nothing back; after that, each
 * toggle stores the new state. Event_Open runs at the end of construction, centres the window over
 * the active window and fills in the tip.
 */
#include "services/QuickTipWindow.h"

#include "app/shared/QXAppServices.h"
#include "app/shared/QXForm.h"
#include "app/shared/QXPreferenceStore.h"
#include "app/shared/QXWindowLook.h"

#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace {

constexpr int kWidth = 487;
constexpr int kHeight = 256;
const QString kPreference = QStringLiteral("showQuickTip");

using namespace QXForm;

// Rectangle1 is a plain QLabel, 23 pixels wide and as tall as the window, which the constructor
// styles grey.
const Control kForm[] = {
    {"HeadlineField", Kind::Label, {40, 14, 432, 26}},
    {"ExplanationField", Kind::Label, {40, 58, 432, 138}, L | T, "", nullptr, kMultiLine},
    {"Separator1", Kind::Separator, {40, 44, 432, 4}},
    {"BevelButton1", Kind::Button, {368, 218, 104, 22}, L | T, "More", nullptr, kDisabled},
    {"Rectangle1", Kind::Widget, {0, 0, 23, kHeight}, L | T, "", nullptr, 0, Make<QLabel>},
    {"CheckBox1", Kind::CheckBox, {40, 219, 220, 20}, L | T, "Disable QuickTip", nullptr, kDisabled},
};

} // namespace

QuickTipWindow::QuickTipWindow() : QWidget(nullptr, Qt::Tool) {
  setObjectName(QStringLiteral("QuickTipWindow"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("QuickTip"));
  setFixedSize(kWidth, kHeight);
  QXWindowLook::SetPixelFont(this, 12);

  QXForm::CreateAll(this, QSize(kWidth, kHeight), kForm);
  HeadlineField = QXForm::Child<QLabel>(this, "HeadlineField");
  HeadlineField->setFont(QXWindowLook::PixelFont(font(), 18));
  ExplanationField = QXForm::Child<QLabel>(this, "ExplanationField");
  QXForm::Child<QLabel>(this, "Rectangle1")
      ->setStyleSheet(QStringLiteral("background-color: #BFBFBF; border: 1px solid #BFBFBF;"));
  CheckBox1 = QXForm::Child<QCheckBox>(this, "CheckBox1");
  CheckBox1_Open();
  connect(CheckBox1, &QCheckBox::toggled, this, &QuickTipWindow::CheckBox1_Action);
  Event_Open();
}

void QuickTipWindow::Event_Open() {
  const QWidget *front = QApplication::activeWindow();
  const QScreen *screen = QGuiApplication::primaryScreen();
  // Falls back from the active window to the primary screen's free area, and without a screen to
  // the window's own rectangle.
  const QRect over = front ? front->frameGeometry() : (screen ? screen->availableGeometry() : rect());
  // Example: an active window framed at (0, 0) with size 1000 x 800 has its centre at (499, 399),
  // so the tip moves to (256, 271).
  move(over.center() - QPoint(kWidth / 2, kHeight / 2));
  ShowRandomTip();
}

void QuickTipWindow::ShowRandomTip() {
  const QString lineEnd = QStringLiteral("\n");
  HeadlineField->setText(QStringLiteral("Fast tab-panels navigation"));
  ExplanationField->setText(QStringLiteral("To switch between different panes of tab-panels, use") + lineEnd + lineEnd +
                            QStringLiteral("  'Command - +' to move the the next panel") + lineEnd +
                            QStringLiteral("  'Command - -' to move to the previous panel") + lineEnd);
}

void QuickTipWindow::CheckBox1_Open() {
  QXPreferenceStore *store = QXAppServices::Preferences();
  // Without a preference store the box stays unchecked.
  CheckBox1->setChecked(store && store->GetProperty(kPreference).ToBoolean());
}

void QuickTipWindow::CheckBox1_Action() {
  // Without a store the new state is not kept.
  if (QXPreferenceStore *store = QXAppServices::Preferences())
    store->SetProperty(kPreference, CheckBox1->isChecked());
}
