#include "project/wProjectWindow.h"

#include "app/shared/FileTypes.h"
#include "app/shared/QXAppServices.h"
#include "app/shared/QXFileRef.h"
#include "app/shared/QXMessageBox.h"
#include "app/shared/QXPreferenceStore.h"
#include "app/shared/QXStandardEvent.h"
#include "app/shared/QXToolsWindows.h"
#include "engine/QXWebAnalyser.h"
#include "model/QXMessageSink.h"
#include "platform/CommandRegistry.h"
#include "results/RunAnalysisCommand.h"

#include <QFileDialog>
#include <QKeyEvent>
#include <QPalette>
#include <QPointer>

static QPointer<wProjectWindow> theSharedWindow;

static const QString kPostfix = QStringLiteral("ProjectDetailWindow");

namespace {
// Messages of the analyser outside a run (loading and saving the project) on this thread.
class ModalMessageSink : public QXMessageSink {
public:
  void ShowMessage(const QString &message) override {
    QXMessageBox::Message(nullptr, message, QStringLiteral("AnalyserMessageBox"));
  }
};
} // namespace

wProjectWindow *wProjectWindow::Instance() {
  if (!theSharedWindow)
    theSharedWindow = new wProjectWindow();
  return theSharedWindow;
}

wProjectWindow::wProjectWindow() : QMainWindow(nullptr) {
  Constructor();
}

wProjectWindow::~wProjectWindow() = default;

void wProjectWindow::Constructor() {
  myDoNotSaveSettingChange = true;
  myCurrentFile = nullptr;
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("wProjectWindow"));
  setWindowTitle(QStringLiteral("Project Settings"));
  setMinimumSize(697, 496);
  setMaximumSize(32000, 32000);
  resize(985, 558);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(0xE3, 0xE3, 0xE3));
  setPalette(pal);
  setAutoFillBackground(true);
  CommandRegistry::instance().installMenuBar(this);
  // Line end LF, as the window's line-ending choice hands it before a run.
  myAnalyser = QXWebAnalyser::Create();
  myAnalyser->SetLogLineEnding(2);
  myAnalyser->SetMessageSink(std::make_shared<ModalMessageSink>());
  RunAnalysisCommand::Bind(this, [this] { return myAnalyser; });
  Event_Open();
  show();
}

void wProjectWindow::Event_Open() {
  QXTools::RememberWindowPlace(this, kPostfix, QXTools::WindowPlace::PositionAndSize);
  myDoNotSaveSettingChange = false;
}

bool wProjectWindow::DoFileOpen() {
  QFileDialog dialog(this, QString(), QString(), FileTypes::DialogFilter(QStringLiteral("application/plovarproject")));
  dialog.setObjectName(QStringLiteral("OpenProjectDialog"));
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  QXFileRefRef chosen;
  if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
    chosen = QXFileRef::Create(dialog.selectedFiles().constFirst());
  return DoFileOpen(chosen);
}

bool wProjectWindow::DoFileOpen(const QXFileRefRef &file) {
  if (!file)
    return false;
  myCurrentFile = file;
  if (QXPreferenceStore *prefs = QXAppServices::Preferences())
    prefs->SetProperty(QStringLiteral("lastFileOpened"), file->SavedDataBase64());
  // A file that cannot be read leaves the analyser's settings as they were and says so.
  (void)myAnalyser->LoadFromFile(file);
  setWindowTitle(file->Name() + QStringLiteral(" : Report Settings"));
  return true;
}

void wProjectWindow::Show() {
  show();
  raise();
  activateWindow();
}

void wProjectWindow::keyPressEvent(QKeyEvent *event) {
  if (QXStandardEvent::HandleStandardEvent(this, *event))
    return;
  QMainWindow::keyPressEvent(event);
}
