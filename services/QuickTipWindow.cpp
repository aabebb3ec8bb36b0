#include "services/QuickTipWindow.h"

#include "app/shared/QXAppServices.h"
#include "app/shared/QXPreferenceStore.h"

#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

namespace {

constexpr int kWidth = 487;
constexpr int kHeight = 256;
const QString kPreference = QStringLiteral("showQuickTip");

} // namespace

QuickTipWindow *QuickTipWindow::Instance() {
  static QPointer<QuickTipWindow> theWindow;
  if (!theWindow)
    theWindow = new QuickTipWindow();
  return theWindow;
}

QuickTipWindow::QuickTipWindow() : QWidget(nullptr, Qt::Tool), myForm(this, QSize(kWidth, kHeight)) {
  setObjectName(QStringLiteral("QuickTipWindow"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("QuickTip"));
  setFixedSize(kWidth, kHeight);

  HeadlineField = myForm.Label("HeadlineField", QString(), QRect(40, 14, 432, 26));
  HeadlineField->setFont(QXFormBuilder::Font(18));
  ExplanationField = myForm.Label("ExplanationField", QString(), QRect(40, 58, 432, 138));
  ExplanationField->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  ExplanationField->setWordWrap(true);
  myForm.Separator("Separator1", QRect(40, 44, 432, 4));
  auto *more = myForm.Button("BevelButton1", QStringLiteral("More"), QRect(368, 218, 104, 22));
  more->setEnabled(false);
  auto *strip = myForm.Place(new QLabel(this), "Rectangle1", QRect(0, 0, 23, kHeight));
  strip->setStyleSheet(QStringLiteral("background-color: #BFBFBF; border: 1px solid #BFBFBF;"));
  CheckBox1 = myForm.CheckBox("CheckBox1", QStringLiteral("Disable QuickTip"), QRect(40, 219, 220, 20));
  CheckBox1->setEnabled(false);
  CheckBox1_Open();
  connect(CheckBox1, &QCheckBox::toggled, this, &QuickTipWindow::CheckBox1_Action);
  Event_Open();
}

void QuickTipWindow::Event_Open() {
  const QWidget *front = QApplication::activeWindow();
  const QScreen *screen = QGuiApplication::primaryScreen();
  const QRect over = front ? front->frameGeometry() : (screen ? screen->availableGeometry() : rect());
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
  CheckBox1->setChecked(store && store->GetProperty(kPreference).ToBoolean());
}

void QuickTipWindow::CheckBox1_Action() {
  if (QXPreferenceStore *store = QXAppServices::Preferences())
    store->SetProperty(kPreference, CheckBox1->isChecked());
}
