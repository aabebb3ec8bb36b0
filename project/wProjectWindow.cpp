/*
 * Builds and runs the project settings window: a form under the menu bar whose tab pages come from
 * the Tabs table, with the run-style chooser and the Start button below them. Each tab's setup,
 * write and load functions are reached only through that table, so UpdatedReportSettings writes
 * every tab into the analyser and then LoadReportSettings reads them all back. Meanwhile
 * myDoNotSaveSettingChange stops control handlers from writing during construction and loading.
 * Opening and saving go through the analyser and then TakeFile; a run goes to AnalysisRunner on a
 * worker thread, and log files handed over meanwhile wait in myLogfilesAfterRun until it finishes.
 */
#include "project/wProjectWindow.h"

#include "app/shared/FileTypes.h"
#include "app/shared/QXAppServices.h"
#include "app/shared/QXBeep.h"
#include "app/shared/QXFileChooser.h"
#include "app/shared/QXFileRef.h"
#include "app/shared/QXForm.h"
#include "app/shared/QXFormLayout.h"
#include "app/shared/QXMessageBox.h"
#include "app/shared/QXPreferenceStore.h"
#include "app/shared/QXStandardEvent.h"
#include "app/shared/QXToolsWindows.h"
#include "app/shared/QXWindowLook.h"
#include "dialogs/LoadFromIDiskWindow.h"
#include "engine/AnalysisRunner.h"
#include "engine/ProgressWindow.h"
#include "engine/QXReportProperty.h"
#include "engine/QXRunSettings.h"
#include "engine/QXWebAnalyser.h"
#include "model/QXMessageSink.h"
#include "platform/CommandRegistry.h"
#include "project/ProjectListBox.h"
#include "results/ResultWindow.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPalette>
#include <QPushButton>
#include <QTabWidget>
#include <QThread>

#include <utility>

namespace {

// Key under which RememberWindowPlace keeps the window's position and size.
const QString kPostfix = QStringLiteral("ProjectDetailWindow");
// File type that gives the open and save dialogs their filter.
const QString kProjectType = QStringLiteral("application/plovarproject");
// Sizes of the form content alone; Layout adds the menu bar's height to both.
constexpr QSize kFormSize(985, 558);
constexpr QSize kFormMinimum(697, 496);

// Messages of the analyser outside a run (loading and saving the project) on this thread.
class ModalMessageSink : public QXMessageSink {
public:
  explicit ModalMessageSink(QWidget *window) : myWindow(window) {}
  void ShowMessage(const QString &message) override {
    QXMessageBox::Message(myWindow, message, QStringLiteral("AnalyserMessageBox"));
  }

private:
  // A QPointer, so it turns null instead of dangling once the window is deleted while the sink is
  // still held.
  QPointer<QWidget> myWindow;
};

using namespace QXForm;

// Run styles by row of `RunStyleChooser`: every run goes to a worker thread, the faster styles
// at a higher priority.
struct RunStyle {
  const char *caption;
  QThread::Priority priority;
};
// Rows match the items RunStyleChooser is filled with, in the same order.
constexpr RunStyle kRunStyles[] = {
    {"Most responsive", QThread::NormalPriority},
    {"Faster", QThread::HighPriority},
    {"Fastest", QThread::HighestPriority},
};

} // namespace

// Row i builds and serves page i of MainTabPanel, in the order of the Tab enum. A null write or
// load is skipped by the synchronisation loops, so GEO takes part in neither and several list tabs
// only load.
std::span<const wProjectWindow::TabPage> wProjectWindow::Tabs() {
  static const TabPage kTabs[kTabCount] = {
      {"General", "GeneralPage", &wProjectWindow::SetupGeneralTab, &wProjectWindow::WriteGeneralTab,
       &wProjectWindow::LoadGeneralTab},
      {"Logfiles", "LogfilesPage", &wProjectWindow::SetupLogFilesTab, nullptr, &wProjectWindow::UpdateLogFileList},
      {"Servers", "ServersPage", &wProjectWindow::SetupServersTab, nullptr, &wProjectWindow::UpdateIncludeServerList},
      {"Referrers", "ReferrersPage", &wProjectWindow::SetupReferrersTab, &wProjectWindow::WriteReferrersTab,
       &wProjectWindow::UpdateExRefererList},
      {"URLs", "URLsPage", &wProjectWindow::SetupURLsTab, nullptr, &wProjectWindow::UpdateExURLPatternList},
      {"GEO", "GEOPage", &wProjectWindow::SetupGEOTab, nullptr, nullptr},
      {"Time", "TimePage", &wProjectWindow::SetupTimeTab, &wProjectWindow::WriteTimeTab, &wProjectWindow::LoadTimeTab},
      {"Special", "SpecialPage", &wProjectWindow::SetupSpecialTab, nullptr, &wProjectWindow::UpdateSpecialPatternList},
      {"Reports", "ReportsPage", &wProjectWindow::SetupReportsTab, &wProjectWindow::WriteReportsTab,
       &wProjectWindow::LoadReportsTab},
  };
  return kTabs;
}

wProjectWindow::wProjectWindow() : QMainWindow(nullptr) {
  Constructor();
}

wProjectWindow::~wProjectWindow() = default;

// The order matters: the flag is set first so handlers fired while controls are built write
// nothing, the controls exist before the menu handlers and list updates reach them, and Event_Open
// clears the flag last.
void wProjectWindow::Constructor() {
  myDoNotSaveSettingChange = true;
  myCurrentFile = nullptr;
  Layout();
  CreateControls();
  AddMenuHandlers();
  // The controls' own open handlers.
  ReportDescriptionField_Open();
  FontPopupMenu_Open();
  UpdateIncludeServerList();
  UpdateExRefererList();
  UpdateExURLPatternList();
  Event_Open();
  show();
}

void wProjectWindow::Layout() {
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("wProjectWindow"));
  setWindowTitle(QStringLiteral("Project Settings"));
  QXWindowLook::SetBackground(this);
  CommandRegistry::instance().installMenuBar(this);
  // The form's sizes are those of the content below the menu bar.
  const int bar = menuBar() ? menuBar()->sizeHint().height() : 0;
  setMinimumSize(kFormMinimum.width(), kFormMinimum.height() + bar);
  setMaximumSize(32000, 32000);
  resize(kFormSize.width(), kFormSize.height() + bar);
}

void wProjectWindow::CreateControls() {
  // The analyser comes first: the controls' handlers reach it.
  myAnalyser = QXWebAnalyser::Create();
  // LF matches the popup row that SetupBottomControls selects, so the analyser and the control
  // agree from the start.
  myAnalyser->SetLogLineEnding(QXWebAnalyser::kLineEndLF);
  myAnalyser->SetMessageSink(std::make_shared<ModalMessageSink>(this));

  myFormWidget = new QWidget(this);
  myFormWidget->setObjectName(QStringLiteral("ProjectForm"));
  // The form was drawn for the system font at 12 pixels.
  QXWindowLook::SetPixelFont(myFormWidget, 12);
  setCentralWidget(myFormWidget);
  myFormWidget->resize(kFormSize);
  myFormLayout = new QXFormLayout(myFormWidget, kFormSize);

  MainTabPanel = new QTabWidget(myFormWidget);
  MainTabPanel->setObjectName(QStringLiteral("MainTabPanel"));
  myFormLayout->Place(MainTabPanel, QRect(21, 14, 943, 493), QXFormLayout::kAll);
  // All pages are added before any setup runs, so widget(i) is the page of table row i when its
  // setup is called.
  for (const TabPage &tab : Tabs()) {
    auto *page = new QWidget();
    page->setObjectName(QString::fromLatin1(tab.pageName));
    MainTabPanel->addTab(page, QString::fromLatin1(tab.caption));
  }
  for (int i = 0; i < kTabCount; ++i)
    if (Tabs()[size_t(i)].setup)
      (this->*Tabs()[size_t(i)].setup)(MainTabPanel->widget(i));
  connect(MainTabPanel, &QTabWidget::currentChanged, this, &wProjectWindow::MainTabPanel_Change);
  SetupBottomControls();
  SetupBindings();
}

void wProjectWindow::SetupBottomControls() {
  static const Control kControls[] = {
      {"LogLineEndingsPopupMenu",
       Kind::Popup,
       {21, 530, 90, 20},
       L | B,
       "",
       "Select the format of your logfiles",
       kHidden | kDisabled},
      {"RunStyleChooser", Kind::Popup, {702, 522, 159, 20}, R | B},
      {"RunAnalysisButton", Kind::Button, {879, 524, 77, 20}, R | B, "Start", nullptr, kDisabled | kDefault},
  };
  QXForm::CreateAll(myFormWidget, *myFormLayout, kControls);
  LogLineEndingsPopupMenu = Child<QComboBox>("LogLineEndingsPopupMenu");
  RunStyleChooser = Child<QComboBox>("RunStyleChooser");
  RunAnalysisButton = Child<QPushButton>("RunAnalysisButton");

  // Row order must follow the analyser's line-ending values: the row index is what reaches
  // SetLogLineEnding, and kLineEndLF is used as a row.
  LogLineEndingsPopupMenu->addItems(
      {QStringLiteral("Mac [CR]"), QStringLiteral("Windows [CR-LF]"), QStringLiteral("UNiX [LF]")});
  LogLineEndingsPopupMenu->setCurrentIndex(QXWebAnalyser::kLineEndLF);
  for (const RunStyle &style : kRunStyles)
    RunStyleChooser->addItem(QString::fromLatin1(style.caption));
  RunStyleChooser->setCurrentIndex(0);

  connect(LogLineEndingsPopupMenu, &QComboBox::currentIndexChanged, this,
          &wProjectWindow::LogLineEndingsPopupMenu_Change);
  connect(RunAnalysisButton, &QPushButton::clicked, this, &wProjectWindow::RunAnalysisButton_Action);
}

void wProjectWindow::AddMenuHandlers() {
  CommandRegistry &registry = CommandRegistry::instance();
  registry.bindWindow(this, QStringLiteral("ProjectRunAnalysis"), [this](int) { RunAnalysis(); });
  registry.bindWindow(this, QStringLiteral("ProjectNextTabPanel"), [this](int) { StepTab(1); });
  registry.bindWindow(this, QStringLiteral("ProjectPreviousTabPanel"), [this](int) { StepTab(-1); });
  // With no current file, DoFileSaveAs returns false at once.
  registry.bindWindow(this, QStringLiteral("FileSave"), [this](int) { (void)DoFileSaveAs(myCurrentFile); });
  registry.bindWindow(this, QStringLiteral("FileSaveAs"), [this](int) {
    // The name comes back with ".prp", as the analyser writes it, and a replacement agreed.
    const QString path = QXFileChooser::ChooseFileToWrite(this, QString(), FileTypes::DialogFilter(kProjectType),
                                                          QStringLiteral("PlovarMacReport.prp"), QStringLiteral("prp"));
    (void)DoFileSaveAs(path.isEmpty() ? nullptr : QXFileRef::Create(path));
  });
  registry.bindWindow(this, QStringLiteral("FileFTPAccess"), [this](int) { showIDiskChooserWindow(); });
  registry.setWindowEnabler(this, [this] { Event_EnableMenuItems(); });
}

void wProjectWindow::Event_EnableMenuItems() {
  CommandRegistry &registry = CommandRegistry::instance();
  // Run needs at least one log file in the analyser; Save needs a file to write back to.
  if (QAction *run = registry.action(QStringLiteral("ProjectRunAnalysis")))
    run->setEnabled(myAnalyser && !myAnalyser->GetLogFileList().empty());
  if (QAction *save = registry.action(QStringLiteral("FileSave")))
    save->setEnabled(myCurrentFile != nullptr);
}

void wProjectWindow::Event_Open() {
  QXTools::RememberWindowPlace(this, kPostfix, QXTools::WindowPlace::PositionAndSize);
  FillTimeZoneRows();
  // The flag is cleared only after the rows are filled, and the following LoadReportSettings then
  // fills every control from the analyser.
  MainTabPanel->setCurrentIndex(kLogfilesTab);
  FillResultCountRows();
  myDoNotSaveSettingChange = false;
  LoadReportSettings();
}

void wProjectWindow::MainTabPanel_Change() {}

void wProjectWindow::StepTab(int by) {
  // Past the first or the last tab the selection stays.
  MainTabPanel->setCurrentIndex(MainTabPanel->currentIndex() + by);
}

void wProjectWindow::keyPressEvent(QKeyEvent *event) {
  // Matched by the text a key produces, so any key that types '+' or '-' steps the tabs.
  if (event->text() == QLatin1String("+")) {
    StepTab(1);
    return;
  }
  if (event->text() == QLatin1String("-")) {
    StepTab(-1);
    return;
  }
  // Start is the window's default button.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && RunAnalysisButton->isEnabled()) {
    RunAnalysisButton->click();
    return;
  }
  // Keys not taken above go to the standard commands and only then to QMainWindow.
  if (QXStandardEvent::HandleStandardEvent(this, *event))
    return;
  QMainWindow::keyPressEvent(event);
}

void wProjectWindow::TakeStandardKeys(QWidget *field) {
  field->installEventFilter(this);
}

bool wProjectWindow::eventFilter(QObject *watched, QEvent *event) {
  // A key press that the standard commands take is consumed before the watched field sees it.
  if (event->type() == QEvent::KeyPress &&
      QXStandardEvent::HandleStandardEvent(watched, *static_cast<QKeyEvent *>(event)))
    return true;
  return QMainWindow::eventFilter(watched, event);
}

void wProjectWindow::ShowMessage(const QString &text, const char *name) {
  QXMessageBox::Message(this, text, QString::fromLatin1(name));
}

// ---------------------------------------------------------------------------------------------
// Synchronisation

void wProjectWindow::UpdatedReportSettings() {
  // Returns while controls are built or filled, so handlers fired from LoadReportSettings write no
  // half-loaded values back.
  if (myDoNotSaveSettingChange)
    return;
  if (!myAnalyser) {
    QXBeep::Beep();
    return;
  }
  // Tabs write in table order; the line-ending popup is on no tab, so it is written separately.
  for (const TabPage &tab : Tabs())
    if (tab.write)
      (this->*tab.write)();
  myAnalyser->SetLogLineEnding(LogLineEndingsPopupMenu->currentIndex());
  UpdateRunButton();
  // Reading back makes the controls show what the analyser holds after the write.
  LoadReportSettings();
}

void wProjectWindow::LoadReportSettings() {
  if (!myAnalyser) {
    QXBeep::Beep();
    return;
  }
  // Set for the whole load: filling a control can fire its handler, and UpdatedReportSettings must
  // ignore those calls until every tab is loaded.
  myDoNotSaveSettingChange = true;
  for (const TabPage &tab : Tabs())
    if (tab.load)
      (this->*tab.load)();
  UpdateRunButton();
  myDoNotSaveSettingChange = false;
}

void wProjectWindow::UpdateRunButton() {
  RunAnalysisButton->setEnabled(myAnalyser && !myAnalyser->GetLogFileList().empty());
}

void wProjectWindow::LogLineEndingsPopupMenu_Change() {
  UpdatedReportSettings();
}

// ---------------------------------------------------------------------------------------------
// Project files

bool wProjectWindow::DoFileOpen() {
  // A cancelled dialog gives an empty path, which becomes a null file and a false result.
  const QString path = QXFileChooser::Get().OpenFile(this, QString(), FileTypes::DialogFilter(kProjectType), QString());
  return DoFileOpen(path.isEmpty() ? nullptr : QXFileRef::Create(path));
}

bool wProjectWindow::DoFileOpen(const QXFileRefRef &file) {
  if (!file)
    return false;
  // A file that cannot be read leaves the settings, the window's file and its title as they
  // were, so a later Save never writes settings it did not read over that file.
  if (!myAnalyser->LoadFromFile(file))
    return false;
  TakeFile(file);
  // An earlier build saved texts of any length; the window holds and shows them cut, and says so
  // once. The file keeps them until the project is saved.
  const std::vector<QXWebAnalyser::LongText> cut = myAnalyser->CutLongTexts();
  // The period bounds are restored before the controls are loaded, so the load reads them.
  ApplyLoadedPeriod();
  LoadReportSettings();
  if (!cut.empty())
    ShowMessage(QXWebAnalyser::CutLongTextsMessage(cut), "LongTextsMessage");
  return true;
}

void wProjectWindow::TakeFile(const QXFileRefRef &file) {
  myCurrentFile = file;
  // Without a preference store the file is still taken, only not remembered.
  if (QXPreferenceStore *prefs = QXAppServices::Preferences())
    prefs->SetProperty(QStringLiteral("lastFileOpened"), file->SavedDataBase64());
  setWindowTitle(file->Name() + QStringLiteral(" : Report Settings"));
}

void wProjectWindow::ApplyLoadedPeriod() {
  // The file holds the period as its two texts only; they become the analyser's bounds again,
  // so the next run and the next save keep the period the file held.
  const QString start = myAnalyser->GetReportProperty(QXReportProperty::kPeriodStart);
  const QString end = myAnalyser->GetReportProperty(QXReportProperty::kPeriodEnd);
  // An empty text leaves that bound as the analyser had it.
  if (!start.isEmpty())
    myAnalyser->SetRestrictStartDate(start);
  if (!end.isEmpty())
    myAnalyser->SetRestrictEndDate(end);
}

bool wProjectWindow::DoFileSaveAs(QXFileRefRef file) {
  if (!file)
    return false;
  // A failed save has shown its message; the window keeps its file and title.
  if (!myAnalyser->SaveToFile(file))
    return false;
  TakeFile(file);
  return true;
}

void wProjectWindow::Show() {
  show();
  raise();
  activateWindow();
}

// ---------------------------------------------------------------------------------------------
// Run

void wProjectWindow::RunAnalysisButton_Action() {
  RunAnalysis();
}

AnalysisRunner *wProjectWindow::CurrentRun() const {
  return myRunner;
}

void wProjectWindow::RunAnalysis() {
  // Refused while this window has a run, or while the runner reports a run of this analyser.
  if (!myAnalyser || myRunner || AnalysisRunner::IsRunning(myAnalyser.get())) {
    QXBeep::Beep();
    return;
  }
  // Synchronises first, so the period checks and the run see what the controls show.
  UpdatedReportSettings();
  if (!CheckPeriodFields())
    return;
  if (myAnalyser->IsPeriodReversed()) {
    ShowMessage(QStringLiteral("The end of the period lies before its start."), "ReversedPeriodMessage");
    return;
  }
  const int style = RunStyleChooser->currentIndex();
  // An index outside the table, such as -1 for an empty chooser, falls back to row 0, "Most
  // responsive" at normal priority.
  const QThread::Priority priority =
      kRunStyles[style >= 0 && style < int(std::size(kRunStyles)) ? size_t(style) : 0].priority;
  // Held in a QPointer; when Start fails the progress window is deleted here.
  QPointer<ProgressWindow> progress = new ProgressWindow;
  QXRunSettings::Apply(*myAnalyser); // the form the headless driver's runs take too
  myRunner = AnalysisRunner::Start(myAnalyser, this, progress, &ResultWindow::OpenForRun, {}, priority);
  if (!myRunner) {
    delete progress.data();
    QXBeep::Beep();
    return;
  }
  // Once the run ends another may start; log files queued during it are taken out with
  // std::exchange, which empties the queue before they are added.
  connect(myRunner, &AnalysisRunner::finished, this, [this] {
    myRunner = nullptr;
    if (!myLogfilesAfterRun.empty())
      AddRealLogfiles(std::exchange(myLogfilesAfterRun, {}));
  });
}

void wProjectWindow::showIDiskChooserWindow() {
  LoadFromIDiskWindow *window = LoadFromIDiskWindow::Instance();
  window->hide();
  // The shared window is pointed at this project before it is shown and raised.
  window->SetProjectWindow(this);
  window->show();
  window->raise();
  window->activateWindow();
}
