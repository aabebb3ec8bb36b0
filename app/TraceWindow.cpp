/*
 * Builds the "Major Problem" window, which shows a reason, an explanation and the current trace,
 * logs all three to the system log, and offers two ways out. "Request Support" opens a mail to the
 * support address with these fields in the body, and Quit runs the Quit command or, if nothing
 * handles it, ends the application. InstallProblemReportHandler sends every QXProblemReport to
 * ShowError on the application's main thread.
 */
#include "app/TraceWindow.h"

#include "app/shared/QXFormLayout.h"
#include "app/shared/QXMailTo.h"
#include "app/shared/QXPlainLabel.h"
#include "app/shared/QXProblemReport.h"
#include "app/shared/QXSeparator.h"
#include "app/shared/QXStandardEvent.h"
#include "app/shared/QXTracer.h"
#include "app/shared/QXWindowLook.h"
#include "platform/CommandRegistry.h"
#include "platform/SysLog.h"
#include "platform/UrlOpener.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThread>
#include <QUrl>

namespace {

constexpr int kWidth = 608;
constexpr int kHeight = 305;
// The system-log level used for every message this window writes.
constexpr int kLogLevel = 1;
// RFC 6068: line ends in a mailto body travel as CR LF.
const QString kMailLineEnd = QStringLiteral("\r\n");

QFont LabelFont() {
  QFont f(QStringLiteral("Arial"));
  f.setPixelSize(12);
  return f;
}

QFont ButtonFont() {
  return QXWindowLook::PixelFont(QApplication::font(), 12);
}

} // namespace

QString TraceWindow::SupportAddress() {
  return QStringLiteral("support@kolvane.com");
}

TraceWindow::TraceWindow() : QDialog(nullptr, Qt::Window) {
  Constructor();
}

void TraceWindow::Constructor() {
  // Building the window already logs a crash line, before any reason is known.
  SysLog::write(kLogLevel, QStringLiteral("Wexmark crashed"));
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("TraceWindow"));
  setWindowTitle(QStringLiteral("Major Problem"));
  setSizeGripEnabled(true);

  setMinimumSize(kWidth, kHeight);
  resize(kWidth, kHeight);
  // Fields and the separator widen with the window, the trace grows, the buttons keep to the
  // bottom right corner.
  auto *form = new QXFormLayout(this, QSize(kWidth, kHeight));
  constexpr int kStay = QXFormLayout::kLeft | QXFormLayout::kTop;
  constexpr int kWiden = kStay | QXFormLayout::kRight;
  constexpr int kCorner = QXFormLayout::kRight | QXFormLayout::kBottom;

  auto label = [this, form](const char *name, const QString &text, Qt::Alignment align, QRect geometry, int edges) {
    auto *l = new QXPlainLabel(text, this);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(align | Qt::AlignVCenter);
    l->setFont(LabelFont());
    form->Place(l, geometry, edges);
    return l;
  };
  StaticText1 = label("StaticText1", QStringLiteral("Reason"), Qt::AlignRight, {20, 14, 100, 20}, kStay);
  ReasonField = label("ReasonField", QStringLiteral("-"), Qt::AlignLeft, {138, 14, 451, 20}, kWiden);
  StaticText5 = label("StaticText5", QStringLiteral("Explanation"), Qt::AlignRight, {20, 46, 100, 20}, kStay);
  ExplanationField = label("ExplanationField", QStringLiteral("-"), Qt::AlignLeft, {138, 46, 451, 20}, kWiden);
  Separator1 = new QXSeparator(Qt::Horizontal, this);
  Separator1->setObjectName(QStringLiteral("Separator1"));
  form->Place(Separator1, {20, 78, 569, 4}, kWiden);
  StaticText2 = label("StaticText2", QStringLiteral("Technical Details"), Qt::AlignRight, {15, 94, 105, 20}, kStay);
  TraceField = new QPlainTextEdit(this);
  TraceField->setObjectName(QStringLiteral("TraceField"));
  TraceField->setFont(LabelFont());
  TraceField->setReadOnly(true); // Return then reaches the default button
  form->Place(TraceField, {138, 94, 451, 148}, QXFormLayout::kAll);

  PrepareButton = new QPushButton(QStringLiteral("Request Support"), this);
  PrepareButton->setObjectName(QStringLiteral("PrepareButton"));
  PrepareButton->setFont(ButtonFont());
  PrepareButton->setDefault(true);
  form->Place(PrepareButton, {437, 265, 152, 20}, kCorner);
  PushButton1 = new QPushButton(QStringLiteral("Quit"), this);
  PushButton1->setObjectName(QStringLiteral("PushButton1"));
  PushButton1->setFont(ButtonFont());
  // Quit never becomes the default, so Return keeps going to Request Support even when Quit has
  // focus.
  PushButton1->setAutoDefault(false);
  form->Place(PushButton1, {356, 265, 69, 20}, kCorner);
  connect(PrepareButton, &QPushButton::clicked, this, &TraceWindow::PrepareButton_Action);
  connect(PushButton1, &QPushButton::clicked, this, &TraceWindow::PushButton1_Action);
}

void TraceWindow::keyPressEvent(QKeyEvent *event) {
  if (QXStandardEvent::HandleStandardEvent(this, *event))
    return;
  // Escape is the Quit button here, not a plain close.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    // Only a bare Escape maps to Quit; Escape with a modifier goes on to QDialog's own handling.
    PushButton1->click();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TraceWindow::ShowError(const QString &reason, const QString &explanation) {
  ReasonField->setText(reason);
  ExplanationField->setText(explanation);
  // The trace is taken when the error is shown, not when the window was built.
  TraceField->setPlainText(QXTracer::GetTrace());
  SysLog::write(kLogLevel, QStringLiteral("Wexmark crashed : Reason ") + ReasonField->text());
  SysLog::write(kLogLevel, QStringLiteral("Wexmark crashed : Explanation ") + ExplanationField->text());
  SysLog::write(kLogLevel, QStringLiteral("Wexmark crashed : Trace ") + TraceField->toPlainText());
  show();
  // raise() brings an already open window to the front, so a second report replaces the first
  // one's text in the same window.
  raise();
}

void TraceWindow::ShowError(const QString &message) {
  SysLog::write(kLogLevel, QStringLiteral("Wexmark crashed : ") + message);
  ShowError(message, QString());
}

QUrl TraceWindow::SupportMail() const {
  // The body starts with a space and a line break, then gives one "label : value" line for each
  // field, each ending in CR LF.
  const QString body = QStringLiteral(" ") + kMailLineEnd + QStringLiteral("Reason : ") + ReasonField->text() +
                       kMailLineEnd + QStringLiteral("Explanation : ") + ExplanationField->text() + kMailLineEnd +
                       QStringLiteral("Trace : ") + TraceField->toPlainText() + kMailLineEnd;
  return QXMailTo::Compose(SupportAddress(), QStringLiteral("Bug Email"), body);
}

void TraceWindow::PrepareButton_Action() {
  UrlOpener::open(SupportMail());
}

void TraceWindow::PushButton1_Action() {
  // The same shut-down as the Quit command, which ends with exit code 0.
  if (CommandRegistry::instance().dispatch(QStringLiteral("FileQuit"), -1, nullptr))
    return;
  QApplication::closeAllWindows();
  QCoreApplication::exit(0);
}

void TraceWindow::InstallProblemReportHandler() {
  // The third argument of the report is ignored here.
  QXProblemReport::SetHandler([](const QString &reason, const QString &explanation, const QString &) {
    auto show = [reason, explanation] { Instance()->ShowError(reason, explanation); };
    QCoreApplication *app = QCoreApplication::instance();
    // Without an application object there is no event loop to show the window, so the report is
    // dropped.
    if (!app)
      return;
    // Widgets may only be touched on the application's thread, so a report from any other thread
    // is queued to it and shown later.
    if (QThread::currentThread() == app->thread())
      show();
    else
      QMetaObject::invokeMethod(app, show, Qt::QueuedConnection);
  });
}
