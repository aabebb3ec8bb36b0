/*
 * Builds the fixed-size progress window of a run and turns the run's reports into its labels and
 * bars. Byte counts become kilobytes for the main bar, while file counts step the file bar and its
 * "k / N" counter. Cancel, and Escape through it, hides the window and cancels the analyser given
 * by SetAnalyzer. Until Close is called, the window refuses any close and swallows the
 * application's Quit events with a beep. After Close it shows the master window again.
 */
#include "engine/ProgressWindow.h"

#include "app/shared/QXBeep.h"
#include "app/shared/QXToolsFormat.h"
#include "engine/QXProgressBar.h"
#include "engine/QXWebAnalyser.h"
#include "platform/CommandRegistry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

int32_t toInt32(double v) {
  // Truncation toward zero, saturated so a huge size cannot overflow.
  if (!(v == v))
    return 0;
  // Bounds are tested on the double before the cast, because converting an out-of-range double to
  // int32_t is undefined.
  if (v >= 2147483647.0)
    return INT32_MAX;
  if (v <= -2147483648.0)
    return INT32_MIN;
  return int32_t(v);
}

// Ticks of 1/60 second since the first call, so the count fits 32 bits for over a year.
int32_t ticksNow() {
  static QElapsedTimer clock;
  if (!clock.isValid())
    clock.start();
  // The +1 keeps every recorded tick count above 0, the value setMainMaximum resets myLastTicks
  // to.
  return int32_t(clock.elapsed() * 60 / 1000 + 1);
}

// The system font at size 12: 12 pixels, as on the 72-dpi screens the layout was drawn for.
QFont windowFont(QFont font) {
  font.setPixelSize(12);
  return font;
}

QLabel *makeLabel(QWidget *parent, const char *name, int x, int y, int w, int h, const QString &text,
                  Qt::Alignment align) {
  auto *label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  label->setGeometry(x, y, w, h);
  label->setAlignment(align | Qt::AlignVCenter);
  // File names are shown as they are, never as markup.
  label->setTextFormat(Qt::PlainText);
  label->setFont(windowFont(label->font()));
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, Qt::black);
  label->setPalette(pal);
  return label;
}

} // namespace

ProgressWindow::ProgressWindow(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("ProgressWindow"));
  setWindowTitle(QStringLiteral("Progress"));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(0xE3, 0xE3, 0xE3));
  setPalette(pal);
  // The form is the content below the window's own menu bar (the application's menus).
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The window takes the layout's size and cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  myContent = new QWidget(this);
  myContent->setObjectName(QStringLiteral("ProgressContent"));
  myContent->setFixedSize(399, 185);
  layout->addWidget(myContent);
  CommandRegistry::instance().installMenuBar(this);
  setupControls();
  // A quit of the application while a run is going is refused, also while the window is hidden:
  // the application's quit asks every window that carries this property.
  setProperty("refusesQuit", true);
  // The filter sees events sent to the application object, which is where eventFilter catches
  // Quit.
  qApp->installEventFilter(this);
}

ProgressWindow::~ProgressWindow() = default;

void ProgressWindow::setupControls() {
  myFileNrField = makeLabel(myContent, "FileNrField", 328, 14, 39, 20, QStringLiteral("-"), Qt::AlignRight);
  makeLabel(myContent, "StaticText5", 32, 80, 88, 20, QStringLiteral("Current File"), Qt::AlignLeft);
  myNrField = makeLabel(myContent, "NrField", 132, 80, 235, 20, QStringLiteral("-"), Qt::AlignRight);

  myCancelButton = new QPushButton(QStringLiteral("Cancel"), myContent);
  myCancelButton->setObjectName(QStringLiteral("PushButton1"));
  myCancelButton->setGeometry(298, 146, 69, 20);
  myCancelButton->setFont(windowFont(myCancelButton->font()));
  // Not a default button, so Return does not cancel the run; Escape does, through keyPressEvent.
  myCancelButton->setDefault(false);
  myCancelButton->setAutoDefault(false);
  connect(myCancelButton, &QPushButton::clicked, this, &ProgressWindow::PushButton1_Action);

  myFileNameField = makeLabel(myContent, "FileNameField", 32, 16, 303, 20, QStringLiteral("-"), Qt::AlignLeft);
  mySpeedInfo = makeLabel(myContent, "SpeedInfo", 32, 146, 254, 20, QString(), Qt::AlignLeft);
  QFont italic = mySpeedInfo->font();
  italic.setItalic(true);
  mySpeedInfo->setFont(italic);

  myMainProgressBar = new QXProgressBar(myContent);
  myMainProgressBar->setObjectName(QStringLiteral("MainProgressBar"));
  myMainProgressBar->setGeometry(32, 112, 335, 20);
  myFileProgressBar = new QXProgressBar(myContent);
  myFileProgressBar->setObjectName(QStringLiteral("FileProgressBar"));
  myFileProgressBar->setGeometry(32, 46, 335, 20);
}

void ProgressWindow::Show() {
  show();
  raise();
}

void ProgressWindow::Close() {
  myCloseAllowed = true;
  setProperty("refusesQuit", false);
  close();
}

void ProgressWindow::SetFileMax(double files) {
  myFileProgressBar->SetMaximum(toInt32(files));
  // The counter starts at 1 before any AdvanceFile: with 7 files it reads " 1 / 7".
  myFileNrField->setText(QStringLiteral(" 1 / ") + QString::number(qint64(myFileProgressBar->Maximum)));
}

void ProgressWindow::AdvanceFile() {
  // Each call steps the bar by one file and rewrites the counter from the bar's own value and
  // maximum.
  myFileProgressBar->SetValue(toInt32(myFileProgressBar->value + 1));
  myFileNrField->setText(QString::number(qint64(myFileProgressBar->value)) + QStringLiteral(" / ") +
                         QString::number(qint64(myFileProgressBar->Maximum)));
}

void ProgressWindow::setMainMaximum(double bytes, bool estimated) {
  // The bar counts kilobytes: 5,242,880 bytes give a maximum of 5120.
  myMainProgressBar->SetMaximum(toInt32(bytes / 1024));
  // Reset to 0, which ticksNow never returns, for each new maximum.
  myLastTicks = 0;
  myIsEstimated = estimated;
}

void ProgressWindow::SetMax(double bytes) {
  setMainMaximum(bytes, false);
}

void ProgressWindow::SetMaxEstimated(double bytes) {
  setMainMaximum(bytes, true);
}

void ProgressWindow::AdvanceTo(double bytesRead) {
  const double kilobytes = bytesRead / 1024;
  myLastTicks = ticksNow();
  myMainProgressBar->SetValue(toInt32(kilobytes));
  // Both counts are read back from the bar, so they are shown as whole kilobytes.
  QString text =
      FormatKilobytes(myMainProgressBar->value) + QStringLiteral(" / ") + FormatKilobytes(myMainProgressBar->Maximum);
  if (myIsEstimated)
    text += QStringLiteral(" (est.)");
  myNrField->setText(text);
}

QString ProgressWindow::FormatKilobytes(double kilobytes) {
  // Above 100 K the count is shown in megabytes: 5120 K becomes 5 and reads "5.00 M", while
  // exactly 100 stays "100.00 K".
  if (kilobytes > 100)
    return QXTools::Format(kilobytes / 1024, QStringLiteral("###,###.00")) + QStringLiteral(" M");
  return QXTools::Format(kilobytes, QStringLiteral("###,###.00")) + QStringLiteral(" K");
}

void ProgressWindow::SetAnalyzer(QXWebAnalyser *analyser) {
  myAnalyzer = analyser;
}

void ProgressWindow::SetFileNameField(const QString &label) {
  myFileNameField->setText(label);
}

// Any state other than 0 or 1 leaves the notice as it is.
void ProgressWindow::SetVisualState(int state) {
  if (state == 0)
    mySpeedInfo->setText(QString());
  else if (state == 1)
    mySpeedInfo->setText(QStringLiteral("Resolving addresses using DNS..."));
}

void ProgressWindow::SetMasterWindow(QWidget *window) {
  myMasterWindow = window;
}

void ProgressWindow::CancelJob() {
  if (!myAnalyzer)
    return;
  // The window is only hidden, not closed, so its refusal of quit still holds until Close.
  hide();
  myAnalyzer->CancelJob();
}

void ProgressWindow::PushButton1_Action() {
  CancelJob();
}

void ProgressWindow::keyPressEvent(QKeyEvent *event) {
  // Cancel is the window's cancel button: Escape presses it.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    myCancelButton->click();
    return;
  }
  QWidget::keyPressEvent(event);
}

void ProgressWindow::closeEvent(QCloseEvent *event) {
  // Without a close box, a close that is not the run's own comes from quitting: refuse it.
  if (!myCloseAllowed) {
    QXBeep::Beep();
    event->ignore();
    return;
  }
  event->accept();
  // The master window, hidden while the run goes on, comes back once this window really closes.
  if (myMasterWindow)
    myMasterWindow->show();
}

bool ProgressWindow::eventFilter(QObject *watched, QEvent *event) {
  // Only Quit events aimed at the application object are swallowed, and only until Close allows
  // closing.
  if (watched == qApp && event->type() == QEvent::Quit && !myCloseAllowed) {
    QXBeep::Beep();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}
