// The project window as a whole: its form, opening, keys, menu commands, project files and runs.
#include "tests/project/ProjectWindowTestSupport.h"

#include "app/shared/QXBeep.h"
#include "app/shared/QXDictionary.h"
#include "app/shared/QXFileRef.h"
#include "app/shared/XMLDictionary.h"
#include "dialogs/SpecialPatternSelectWindow.h"
#include "engine/AnalysisRunner.h"
#include "engine/QXReportProperty.h"
#include "model/QXMatchPattern.h"
#include "results/ResultWindow.h"
#include "tests/support/TestFiles.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextCursor>
#include <QTreeWidget>

using namespace projecttest;

namespace {

// A project file without settings: opening it must not raise a message box.
const QByteArray kEmptyProject =
    QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n</dict>\n</plist>\n");

// Yields count identical hits, all on 12 May 2004, so a run over the log counts exactly count
// hits.
QByteArray LogLines(int count) {
  QByteArray out;
  for (int i = 0; i < count; ++i)
    out += "10.0.0.1 - - [12/May/2004:13:45:10 +0200] \"GET /a.html HTTP/1.1\" 200 10 \"-\" \"A\"\n";
  return out;
}

// Counts the hide events of a widget.
class HideCounter : public QObject {
public:
  using QObject::QObject;
  int hides = 0;
  bool eventFilter(QObject *, QEvent *event) override {
    // Counts Hide events only; returning false lets each event reach the widget unchanged.
    hides += event->type() == QEvent::Hide;
    return false;
  }
};

// A control's rectangle in the form's coordinates.
QRect InForm(const wProjectWindow *window, const QWidget *control) {
  // The central widget is the form whose coordinates the expected rectangles use, so each
  // control's origin is mapped into it.
  const QWidget *form = window->centralWidget();
  return QRect(control->mapTo(form, QPoint(0, 0)), control->size());
}

} // namespace

TEST_F(ProjectWindowTest, NewWindowOpensOnLogfilesUntitledWithSaveAndRunDisabled) {
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Project Settings"));
  EXPECT_EQ(window->myCurrentFile, nullptr);
  EXPECT_FALSE(window->myDoNotSaveSettingChange);
  // 985 by 558 is the form's size; the growth test adds 100 by 60 to it.
  EXPECT_EQ(window->centralWidget()->size(), QSize(985, 558));
  auto *tabs = Find<QTabWidget>("MainTabPanel");
  ASSERT_EQ(tabs->count(), 9);
  const char *captions[] = {"General", "Logfiles", "Servers", "Referrers", "URLs", "GEO", "Time", "Special", "Reports"};
  const char *pages[] = {"GeneralPage", "LogfilesPage", "ServersPage", "ReferrersPage", "URLsPage",
                         "GEOPage",     "TimePage",     "SpecialPage", "ReportsPage"};
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(tabs->tabText(i), QLatin1String(captions[i]));
    EXPECT_EQ(tabs->widget(i)->objectName(), QLatin1String(pages[i]));
  }
  // Tab indices follow the captions below: General is 0, Logfiles 1, and so on up to Reports at 8.
  EXPECT_EQ(tabs->currentIndex(), wProjectWindow::kLogfilesTab);
  // Save has no file of its own yet, and Run stays off for a new window.
  EXPECT_FALSE(Enabled("FileSave"));
  EXPECT_FALSE(Enabled("ProjectRunAnalysis"));
  EXPECT_TRUE(Enabled("FileSaveAs"));
  EXPECT_FALSE(Find<QPushButton>("RunAnalysisButton")->isEnabled());
  EXPECT_TRUE(Find<QPushButton>("RunAnalysisButton")->isDefault());
  EXPECT_NE(window->findChild<QMenuBar *>(QStringLiteral("MenuBar1")), nullptr);

  // The analyser's defaults replace the form's texts; the popups take their rows.
  EXPECT_EQ(Find<QLineEdit>("ReportTitleField")->text(), QString());
  EXPECT_EQ(Find<QPlainTextEdit>("ReportDescriptionField")->toPlainText(), QString());
  EXPECT_EQ(Find<QComboBox>("ResultCountCheckBox")->currentText(), QStringLiteral("Top 100 entries"));
  EXPECT_EQ(Find<QComboBox>("RunStyleChooser")->currentText(), QStringLiteral("Most responsive"));
  auto *zones = Find<QComboBox>("LocalTimePopupMenu");
  // The time-zone popup holds one row per time dictionary entry: the key, two spaces, then the
  // value.
  EXPECT_EQ(zones->count(), Analyser().GetTimeDict()->Count());
  EXPECT_EQ(zones->currentIndex(), 0);
  const QXDictionary &dict = *Analyser().GetTimeDict();
  EXPECT_EQ(zones->itemText(0), dict.Key(0).ToText() + QStringLiteral("  ") + dict.ValueAt(0).ToText());
  auto *endings = Find<QComboBox>("LogLineEndingsPopupMenu");
  // The line-ending popup shows LF but is hidden and disabled.
  EXPECT_EQ(endings->currentText(), QStringLiteral("UNiX [LF]"));
  EXPECT_TRUE(endings->isHidden());
  EXPECT_FALSE(endings->isEnabled());
}

TEST_F(ProjectWindowTest, FormPlacesEveryControlWithItsTexts) {
  struct Row {
    // Each row gives a control's object name and its rectangle in form coordinates; a null text or
    // tip skips that check.
    const char *name;
    QRect place;
    const char *text;
    const char *tip;
  } rows[] = {
      {"MainTabPanel", {21, 14, 943, 493}, nullptr, nullptr},
      {"RunStyleChooser", {702, 522, 159, 20}, "Most responsive", nullptr},
      {"RunAnalysisButton", {879, 524, 77, 20}, "Start", nullptr},
      {"LogLineEndingsPopupMenu", {21, 530, 90, 20}, "UNiX [LF]", "Select the format of your logfiles"},
      {"ReportTitleField", {174, 58, 761, 20}, "", "Enter a name for this report (e.g. ACME Corp Marketing report)"},
      {"ReportDescriptionField", {174, 90, 761, 271}, "", "Enter a description for this report"},
      {"ResultCountCheckBox", {174, 378, 761, 22}, "Top 100 entries", nullptr},
      {"FontPopupMenu", {174, 445, 761, 22}, nullptr, nullptr},
      {"LogarithmicScaleCheckBox",
       {174, 479, 790, 20},
       "Use logarithmic scale",
       "Enable to use logarithmic scaled bars.\n\nThis setting makes long bars shorter and short bars longer. Thus, "
       "bar chars will look better, if some entries are very long and others are very short"},
      {"StaticText22", {42, 62, 274, 20}, "Base reports", nullptr},
      {"RequestsReportCheckBox", {65, 92, 309, 20}, "Requested Pages Report", "Which pages were requested how often?"},
      {"ResultsCodesReportCheckBox", {65, 220, 345, 20}, "Technical HTTP Report [HHTP result, HTTP Command]", nullptr},
      {"SearchEnginesReportCheckBox",
       {410, 284, 554, 20},
       "Search Engine Report",
       "Which search engines forwarded to your site?"},
      {"ResolveIPsCheckBox",
       {410, 316, 554, 20},
       "Resolved Visitor Report",
       "Check to see FQDNS (fully qulified domain names) for web site users"},
      {"TimeReportCheckBox",
       {65, 348, 309, 20},
       "Timely Distribution Report [e.g. Day, Month,...]",
       "How much traffic happened when?"},
      {"BevelButton28", {42, 476, 90, 22}, "Check all", nullptr},
      {"BevelButton29", {144, 476, 90, 22}, "Uncheck all", nullptr},
      {"LogFilesListBox",
       {37, 58, 898, 400},
       nullptr,
       "List of log-files\n\nDrag and drop enabled: Drag log-files from Finder and drop them on this list."},
      {"HelpLogFileList", {71, 46, 843, 344}, nullptr, nullptr},
      {"BevelButton1", {37, 470, 130, 22}, "Add File...", nullptr},
      {"BevelButton16", {179, 470, 130, 22}, "Add Folder...", nullptr},
      {"BevelButton19", {321, 470, 130, 22}, "Add using FTP...", nullptr},
      {"BevelButton18", {805, 470, 130, 22}, "Delete", nullptr},
      {"IncludeServerListBox", {37, 58, 898, 400}, nullptr, nullptr},
      {"HelpIncludeServerList", {72, 52, 841, 365}, nullptr, nullptr},
      {"BevelButton21", {37, 470, 130, 22}, "Add", nullptr},
      {"BevelButton36", {805, 470, 130, 22}, "Delete", nullptr},
      {"HelpExReferrerPatternListBox", {98, 46, 798, 391}, nullptr, nullptr},
      {"BevelButton37", {37, 470, 130, 22}, "Add", nullptr},
      {"BevelButton38", {805, 470, 130, 22}, "Delete", nullptr},
      {"HelpExURLPatternListBox", {61, 51, 851, 377}, nullptr, nullptr},
      {"BevelButton20", {37, 470, 130, 22}, "Add", nullptr},
      {"BevelButton30", {179, 470, 130, 22}, "Add Defaults", nullptr},
      {"BevelButton31", {805, 470, 130, 22}, "Delete", nullptr},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    auto *control = Find<QWidget>(row.name);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(InForm(window, control), row.place);
    if (row.tip) {
      EXPECT_EQ(control->toolTip(), QString::fromUtf8(row.tip));
    }
    if (!row.text)
      continue;
    QString text;
    // The shown text is read the way the control's type keeps it: button text, current popup row,
    // label, line or plain text.
    if (auto *button = qobject_cast<QAbstractButton *>(control))
      text = button->text();
    else if (auto *combo = qobject_cast<QComboBox *>(control))
      text = combo->currentText();
    else if (auto *label = qobject_cast<QLabel *>(control))
      text = label->text();
    else if (auto *edit = qobject_cast<QLineEdit *>(control))
      text = edit->text();
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(control))
      text = plain->toPlainText();
    EXPECT_EQ(text, QString::fromUtf8(row.text));
  }
  // Right-aligned labels end where the form says, also when their text needs more room.
  for (const char *name : {"StaticText1", "StaticText2", "StaticText6", "StaticText16", "StaticText26"}) {
    SCOPED_TRACE(name);
    auto *label = Find<QLabel>(name);
    EXPECT_EQ(InForm(window, label).right(), 161);
    EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
  }
  EXPECT_TRUE(Find<QLabel>("StaticText28")->isHidden());
  EXPECT_TRUE(Find<QCheckBox>("LogarithmicScaleCheckBox")->isHidden());
  EXPECT_FALSE(Find<QComboBox>("ResultCountCheckBox")->isEnabled());
  EXPECT_EQ(Find<ProjectListBox>("LogFilesListBox")->headerItem()->text(2), QStringLiteral("Last modified"));
  EXPECT_EQ(Find<ProjectListBox>("ExURLPatternListBox")->headerItem()->text(1), QStringLiteral("Description"));
}

TEST_F(ProjectWindowTest, ControlsFollowTheirEdgesWhenTheWindowGrows) {
  // 985 + 100 = 1085 wide and 558 + 60 = 618 high; controls pinned right or bottom move by that
  // much, and stretching ones grow by it.
  window->resize(window->size() + QSize(100, 60));
  QCoreApplication::processEvents();
  ASSERT_EQ(window->centralWidget()->size(), QSize(1085, 618));
  struct Row {
    const char *name;
    // The tab to show before measuring; -1 marks a control outside the tab panel.
    int tab;
    QRect place;
  } rows[] = {
      {"MainTabPanel", -1, {21, 14, 1043, 553}},
      {"RunAnalysisButton", -1, {979, 584, 77, 20}},
      {"RunStyleChooser", -1, {802, 582, 159, 20}},
      {"ReportTitleField", wProjectWindow::kGeneralTab, {174, 58, 861, 20}},
      {"ReportDescriptionField", wProjectWindow::kGeneralTab, {174, 90, 861, 331}},
      {"FontPopupMenu", wProjectWindow::kGeneralTab, {174, 505, 861, 22}},
      {"LogFilesListBox", wProjectWindow::kLogfilesTab, {37, 58, 998, 460}},
      {"HelpLogFileList", wProjectWindow::kLogfilesTab, {71, 46, 943, 344}},
      {"BevelButton1", wProjectWindow::kLogfilesTab, {37, 530, 130, 22}},
      {"BevelButton18", wProjectWindow::kLogfilesTab, {905, 530, 130, 22}},
      {"SearchEnginesReportCheckBox", wProjectWindow::kReportsTab, {410, 284, 654, 20}},
      {"BevelButton29", wProjectWindow::kReportsTab, {144, 536, 90, 22}},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    if (row.tab >= 0)
      Find<QTabWidget>("MainTabPanel")->setCurrentIndex(row.tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(InForm(window, Find<QWidget>(row.name)), row.place);
  }
}

TEST_F(ProjectWindowTest, PlaceAndSizeAreThoseAProjectWindowLastStored) {
  // The fixture's window is deleted so the new one reads the stored place and size as it is built.
  delete window.data();
  services.store.values.insert(QStringLiteral("WindowPositionPrefix_ProjectDetailWindow"), QStringLiteral("77,66"));
  // A stored 10 by 10 is below the window's minimum, so the size assertion below expects 697 by
  // 496.
  services.store.values.insert(QStringLiteral("WindowSizePrefix_ProjectDetailWindow"), QStringLiteral("10,10"));
  window = new wProjectWindow();
  EXPECT_EQ(window->pos(), QPoint(77, 66));
  EXPECT_EQ(window->centralWidget()->size(), QSize(697, 496)) << "raised to the minimum";
}

TEST_F(ProjectWindowTest, PlusAndMinusStepThroughTheTabsAndStopAtTheEnds) {
  auto *tabs = Find<QTabWidget>("MainTabPanel");
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  // From Logfiles (1), Plus moves to 2; two Minus keys go to 0; a third Minus stays at 0.
  QTest::keyClick(window, Qt::Key_Plus);
  EXPECT_EQ(tabs->currentIndex(), 2);
  QTest::keyClick(window, Qt::Key_Minus);
  QTest::keyClick(window, Qt::Key_Minus);
  EXPECT_EQ(tabs->currentIndex(), 0);
  QTest::keyClick(window, Qt::Key_Minus);
  EXPECT_EQ(tabs->currentIndex(), 0);
  // A list passes the keys on to its window.
  tabs->setCurrentIndex(wProjectWindow::kURLsTab);
  // URLs is 4, so Plus on the list moves to 5; the six next-tab commands below stop at 8, the last
  // of nine tabs.
  QTest::keyClick(Find<ProjectListBox>("ExURLPatternListBox"), Qt::Key_Plus);
  EXPECT_EQ(tabs->currentIndex(), wProjectWindow::kURLsTab + 1);
  for (int i = 0; i < 6; ++i)
    ASSERT_TRUE(Command("ProjectNextTabPanel"));
  EXPECT_EQ(tabs->currentIndex(), 8);
  ASSERT_TRUE(Command("ProjectPreviousTabPanel"));
  EXPECT_EQ(tabs->currentIndex(), 7);
  // Typed into a field, the keys are text.
  tabs->setCurrentIndex(wProjectWindow::kGeneralTab);
  auto *title = Find<QLineEdit>("ReportTitleField");
  title->setFocus();
  // Minus and Plus typed into a field become text and leave the tab alone.
  QTest::keyClicks(title, QStringLiteral("a-b+c"));
  EXPECT_EQ(title->text(), QStringLiteral("a-b+c"));
  EXPECT_EQ(tabs->currentIndex(), wProjectWindow::kGeneralTab);
}

TEST_F(ProjectWindowTest, CtrlWClosesTheFrontWindow) {
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  QTest::keyClick(window, Qt::Key_W);
  EXPECT_TRUE(window->isVisible()) << "w without Ctrl";
  QTest::keyClick(window, Qt::Key_W, Qt::ControlModifier);
  // Closing deletes the window later; flushing makes the guarded pointer go null.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull());
}

TEST_F(ProjectWindowTest, SharedWindowIsReusedWhileOpen) {
  // Instance() keeps handing out one window while it exists, and that window is not the fixture's.
  wProjectWindow *shared = wProjectWindow::Instance();
  EXPECT_EQ(wProjectWindow::Instance(), shared);
  EXPECT_NE(shared, window.data());
  QPointer<wProjectWindow> closed = shared;
  shared->close(); // deletes itself
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(closed.isNull());
  // After the shared window deleted itself, Instance() builds and shows a new one.
  wProjectWindow *next = wProjectWindow::Instance();
  EXPECT_NE(next, window.data());
  EXPECT_TRUE(next->isVisible());
}

TEST_F(ProjectWindowTest, SaveAsWritesTheProjectAndRetitlesThenSaveWritesTheSameFile) {
  TempDir dir;
  Find<QLineEdit>("ReportTitleField")->setText(QStringLiteral("Shop <traffic>"));
  Find<QCheckBox>("SitesReportCheckBox")->setChecked(false);
  Find<QCheckBox>("VisitorsReportCheckBox")->setChecked(true);

  // The chooser returns queued answers in order; here a name without a suffix.
  chooser.answers << dir.file(QStringLiteral("Golden")); // the ".prp" is appended
  ASSERT_TRUE(Command("FileSaveAs"));
  ASSERT_EQ(chooser.calls.size(), 1u);
  EXPECT_EQ(chooser.calls[0].kind, QStringLiteral("save"));
  EXPECT_EQ(chooser.calls[0].proposedName, QStringLiteral("PlovarMacReport.prp"));
  EXPECT_EQ(chooser.calls[0].suffix, QStringLiteral("prp"));
  EXPECT_EQ(chooser.calls[0].filter, QStringLiteral("PlovarMac Projects (*.prp)"));
  const QString path = dir.file(QStringLiteral("Golden.prp"));
  // The bytes written must equal the golden file, so any change in what a project saves shows
  // here.
  EXPECT_EQ(TestFiles::Read(path), TestFiles::Read(TestFiles::Data("project-window-golden.prp")));
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Golden.prp : Report Settings"));
  ASSERT_NE(window->myCurrentFile, nullptr);
  EXPECT_EQ(window->myCurrentFile->Path(), path);
  // The store remembers the saved file as its SavedDataBase64 form under lastFileOpened.
  EXPECT_EQ(services.store.values.value(QStringLiteral("lastFileOpened")).ToText(),
            window->myCurrentFile->SavedDataBase64());
  EXPECT_TRUE(messages.isEmpty());

  // Save writes the window's file without a dialog.
  Find<QLineEdit>("ReportTitleField")->setText(QStringLiteral("Second"));
  ASSERT_TRUE(Enabled("FileSave"));
  ASSERT_TRUE(Command("FileSave"));
  // Save reuses the window's file, so the chooser call count stays at one.
  EXPECT_EQ(chooser.calls.size(), 1u);
  EXPECT_TRUE(TestFiles::Read(path).contains("<string>Second</string>"));

  // A cancelled dialog changes nothing.
  ASSERT_TRUE(Command("FileSaveAs"));
  EXPECT_EQ(window->myCurrentFile->Path(), path);
}

// The name written is the name the replace question was asked about, whatever the typed name
// holds; a refused replacement writes nothing and keeps the window's file and title.
TEST_F(ProjectWindowTest, SaveAsAsksAboutTheFileItWritesAndARefusalWritesNothing) {
  TempDir dir;
  const QByteArray kept = "kept as it was";
  // typed is the chooser's answer and written the file that results: ".prp" is appended unless the
  // name ends with exactly that lower-case suffix, so "other.PRP" becomes "other.PRP.prp".
  const struct {
    const char *name;
    const char *typed;
    const char *written;
    bool exists;
    bool replace;
  } rows[] = {
      {"dotted name, refused", "keep.me", "keep.me.prp", true, false},
      {"dotted name, replaced", "keep.me", "keep.me.prp", true, true},
      {"name without a dot, refused", "keep", "keep.prp", true, false},
      {"name ending in .prp, replaced", "keep.prp", "keep.prp", true, true},
      {"upper-case suffix is no .prp", "other.PRP", "other.PRP.prp", true, false},
      {"new dotted name", "fresh.me", "fresh.me.prp", false, false},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.name);
    messages.clear();
    const QString written = dir.file(QString::fromLatin1(row.written));
    QFile::remove(written);
    if (row.exists)
      dir.write(QString::fromLatin1(row.written), kept);
    const QXFileRefRef fileBefore = window->myCurrentFile;
    const QString titleBefore = window->windowTitle();
    // Records each question and checks its buttons, Cancel at 0 as the default and Replace at 1;
    // the row's replace choice picks the answer.
    QXMessageBox::SetHandler([&](const QXMessageBox::Request &request) {
      messages << request.text;
      EXPECT_EQ(request.buttons, (QStringList{QStringLiteral("Cancel"), QStringLiteral("Replace")}));
      EXPECT_EQ(request.defaultButton, 0);
      return row.replace ? 1 : 0;
    });
    chooser.answers << dir.file(QString::fromLatin1(row.typed));
    ASSERT_TRUE(Command("FileSaveAs"));

    const QStringList asked{QStringLiteral("A file named '") + QString::fromLatin1(row.written) +
                            QStringLiteral("' already exists. Do you want to replace it?")};
    EXPECT_EQ(messages, row.exists ? asked : QStringList());
    if (row.exists && !row.replace) {
      EXPECT_EQ(TestFiles::Read(written), kept);
      EXPECT_EQ(window->myCurrentFile, fileBefore);
      EXPECT_EQ(window->windowTitle(), titleBefore);
      continue;
    }
    EXPECT_TRUE(TestFiles::Read(written).contains("<plist"));
    ASSERT_NE(window->myCurrentFile, nullptr);
    EXPECT_EQ(window->myCurrentFile->Path(), written);
    EXPECT_EQ(window->windowTitle(), QString::fromLatin1(row.written) + QStringLiteral(" : Report Settings"));
  }
  // No file other than those named was written.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 4);
}

TEST_F(ProjectWindowTest, AFailedSaveKeepsTheWindowsFileAndTitle) {
  TempDir dir;
  // The chooser answers a path inside a folder that does not exist, so the write fails.
  chooser.answers << dir.file(QStringLiteral("missing-folder/Report.prp"));
  ASSERT_TRUE(Command("FileSaveAs"));
  EXPECT_EQ(messages, QStringList(QStringLiteral("Could not save to file.")));
  EXPECT_EQ(window->myCurrentFile, nullptr);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Project Settings"));
  // A failed save records nothing in the store and leaves Save disabled, so the command is
  // refused.
  EXPECT_FALSE(services.store.values.contains(QStringLiteral("lastFileOpened")));
  EXPECT_FALSE(Enabled("FileSave"));
  EXPECT_FALSE(Command("FileSave"));
}

TEST_F(ProjectWindowTest, OpeningAProjectRestoresEveryControl) {
  TempDir dir;
  const QString log = dir.write(QStringLiteral("access.log"), LogLines(2));
  auto source = QXWebAnalyser::Create();
  source->SetReportProperty(QXReportProperty::kTitle, QStringLiteral("Shop traffic"));
  source->SetReportProperty(QXReportProperty::kDescription, QStringLiteral("Line one\nLine two"));
  source->SetReportProperty(QXReportProperty::kResultCount, QStringLiteral("1000"));
  source->SetReportProperty(QXReportProperty::kSitesReport, false);
  source->SetReportProperty(QXReportProperty::kReferrersReport, false);
  source->SetReportProperty(QXReportProperty::kVisitorsReport, false);
  // Resolving stays on although visitors is off; loading shows each switch as stored, without the
  // dependency.
  source->SetReportProperty(QXReportProperty::kResolveAddresses, true); // stored as it is
  source->SetReportProperty(QXReportProperty::kSearchEnginesReport, true);
  source->SetRestrictStartDate(QStringLiteral("3/1/2009"));
  // The leading zero of the end date has to survive; the save below compares the exact text.
  source->SetRestrictEndDate(QStringLiteral("03/15/2009"));
  source->SetNewExURLPatterns({QStringLiteral(".PDF")});
  source->SetNewExReferrers({QStringLiteral("spam.example")});
  source->AddIncludeServer(QStringLiteral("www.example.com"));
  source->GetLogFileList().push_back(QXFileRef::Create(log));
  QXFileRefRef file = QXFileRef::Create(dir.file(QStringLiteral("Shop.prp")));
  ASSERT_TRUE(source->SaveToFile(file));

  chooser.answers << file->Path();
  // Without an argument, DoFileOpen asks the chooser, with the project file filter.
  ASSERT_TRUE(window->DoFileOpen());
  EXPECT_EQ(chooser.calls.at(0).filter, QStringLiteral("PlovarMac Projects (*.prp)"));
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Shop.prp : Report Settings"));
  EXPECT_EQ(Find<QLineEdit>("ReportTitleField")->text(), QStringLiteral("Shop traffic"));
  EXPECT_EQ(Find<QPlainTextEdit>("ReportDescriptionField")->toPlainText(), QStringLiteral("Line one\nLine two"));
  EXPECT_EQ(Find<QComboBox>("ResultCountCheckBox")->currentText(), QStringLiteral("Top 1000 entries"));
  EXPECT_FALSE(Find<QCheckBox>("SitesReportCheckBox")->isChecked());
  EXPECT_FALSE(Find<QCheckBox>("ReferrersReportCheckBox")->isChecked());
  EXPECT_TRUE(Find<QCheckBox>("SearchEnginesReportCheckBox")->isChecked());
  EXPECT_FALSE(Find<QCheckBox>("VisitorsReportCheckBox")->isChecked());
  EXPECT_TRUE(Find<QCheckBox>("ResolveIPsCheckBox")->isChecked());
  EXPECT_TRUE(Find<QCheckBox>("RequestsReportCheckBox")->isChecked());
  // Shown as ".pdf": the URL exclusion appears lower-cased in its list.
  EXPECT_EQ(Column(Find<ProjectListBox>("ExURLPatternListBox"), 0), QStringList(QStringLiteral(".pdf")));
  EXPECT_EQ(Column(Find<ProjectListBox>("ExReferersListBox"), 0), QStringList(QStringLiteral("spam.example")));
  EXPECT_EQ(Column(Find<ProjectListBox>("IncludeServerListBox"), 0), QStringList(QStringLiteral("www.example.com")));
  EXPECT_EQ(Find<ProjectListBox>("LogFilesListBox")->topLevelItemCount(), 1);
  EXPECT_TRUE(Find<QPushButton>("RunAnalysisButton")->isEnabled());
  EXPECT_TRUE(Enabled("ProjectRunAnalysis"));
  EXPECT_TRUE(Enabled("FileSave"));
  EXPECT_EQ(Find<QComboBox>("RunStyleChooser")->currentIndex(), 0);

  // The loaded period bounds the run, and survives the next synchronisation and save.
  ASSERT_TRUE(Analyser().myRestrictToStartDate.has_value());
  ASSERT_TRUE(Analyser().myRestrictToEndDate.has_value());
  Find<QLineEdit>("ReportTitleField")->setText(QStringLiteral("Changed"));
  ASSERT_TRUE(Command("FileSave"));
  auto reloaded = QXWebAnalyser::Create();
  ASSERT_TRUE(reloaded->LoadFromFile(file));
  EXPECT_EQ(reloaded->GetReportProperty(QXReportProperty::kPeriodStart), QStringLiteral("3/1/2009"));
  EXPECT_EQ(reloaded->GetReportProperty(QXReportProperty::kPeriodEnd), QStringLiteral("03/15/2009"));
  EXPECT_EQ(reloaded->GetReportProperty(QXReportProperty::kTitle), QStringLiteral("Changed"));
  EXPECT_EQ(reloaded->GetReportProperty(QXReportProperty::kResultCount), QStringLiteral("1000"));
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(ProjectWindowTest, AFileThatCannotBeLoadedChangesNothing) {
  TempDir dir;
  chooser.answers << dir.file(QStringLiteral("Good.prp"));
  ASSERT_TRUE(Command("FileSaveAs"));
  const QXFileRefRef good = window->myCurrentFile;
  ASSERT_NE(good, nullptr);
  const QByteArray saved = TestFiles::Read(good->Path());
  Find<QLineEdit>("ReportTitleField")->setText(QStringLiteral("Kept"));
  // Emptied so the check in the loop can show that a failed load stores nothing.
  services.store.values.clear();

  struct Row {
    const char *name;
    QByteArray bytes;
  } rows[] = {
      {"malformed", QByteArray("<plist")},
      {"empty", QByteArray()},
      {"no dictionary", QByteArray("<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>")},
      // A description that would hold the window up for long, one byte beyond the cap.
      {"beyond the size cap",
       QByteArray(kEmptyProject)
           .replace("<dict>\n",
                    "<dict>\n<key>1001</key><string>" +
                        QByteArray(QXWebAnalyser::kMaxProjectFileBytes + 1 - kEmptyProject.size() - 33, 'x') +
                        "</string>\n")},
      // Under the cap, but one 4,000-byte entity referred to 160,000 times (gigabytes once expanded).
      {"entities", QByteArray(kEmptyProject)
                       .replace("<plist", "<!DOCTYPE plist [<!ENTITY e \"" + QByteArray(4000, 'e') + "\">]>\n<plist")
                       .replace("<dict>\n", "<dict>\n<key>1001</key><string>" + QByteArray("&e;").repeated(160000) +
                                                "</string>\n")},
  };
  ASSERT_EQ(rows[3].bytes.size(), QXWebAnalyser::kMaxProjectFileBytes + 1);
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    messages.clear();
    const QString path = dir.write(QString::fromLatin1(row.name) + QStringLiteral(".prp"), row.bytes);
    // Each file fails to load, shows a single message, and leaves the window's file, title, shown
    // and stored settings and the store unchanged.
    EXPECT_FALSE(window->DoFileOpen(QXFileRef::Create(path)));
    EXPECT_EQ(messages, QStringList(QStringLiteral("Could not load project")));
    EXPECT_EQ(window->myCurrentFile, good);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Good.prp : Report Settings"));
    EXPECT_EQ(Find<QLineEdit>("ReportTitleField")->text(), QStringLiteral("Kept"));
    EXPECT_EQ(Analyser().GetReportProperty(QXReportProperty::kTitle), QStringLiteral("Kept"));
    // The URL exclusion list keeps the 21 entries it held before the failed loads.
    EXPECT_EQ(Analyser().GetExURLPattern().size(), 21);
    EXPECT_TRUE(services.store.values.isEmpty());
  }
  // Save still writes the settings the window holds into its own file.
  ASSERT_TRUE(Command("FileSave"));
  EXPECT_NE(TestFiles::Read(good->Path()), saved);
  EXPECT_TRUE(TestFiles::Read(good->Path()).contains("<string>Kept</string>"));
}

// A project as large as users make them: 20,000 log files of some 255-character paths, added
// with Add Folder..., and the 65 predefined patterns, added with Add Defaults. It is saved and
// opens again whole in a new window.
TEST_F(ProjectWindowTest, AProjectOfTwentyThousandLogFilesSavesAndOpensAgain) {
  TempDir dir;
  QString folder = dir.path();
  // The folder grows in 43-character steps until it has at least 220 characters, so each file path
  // ends up near 255 characters long.
  while (folder.size() < 220)
    folder += QStringLiteral("/web server logs of www.example-company.com");
  ASSERT_TRUE(QDir().mkpath(folder));
  constexpr int kFiles = 20000;
  for (int i = 0; i < kFiles; ++i) {
    // Five-digit numbers from 00000 to 19999; the files stay empty, since only their paths matter.
    QFile file(folder + QStringLiteral("/access_log.%1.gz").arg(i, 5, 10, QLatin1Char('0')));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  chooser.answers << folder;
  // Add Folder reads the folder from the chooser and adds every file in it.
  Find<QPushButton>("BevelButton16")->click(); // Add Folder...
  ASSERT_EQ(Analyser().GetLogFileList().size(), size_t(kFiles));
  EXPECT_GE(Analyser().GetLogFileList().back()->Path().size(), 250);

  Find<QPushButton>("BevelButton33")->click(); // Add Defaults
  SpecialPatternSelectWindow *picker = SpecialPatternSelectWindow::Existing();
  ASSERT_NE(picker, nullptr);
  // Ticking every category yields all 65 predefined patterns.
  for (QCheckBox *category : picker->findChildren<QCheckBox *>())
    category->setChecked(true);
  QTest::mouseClick(picker->findChild<QPushButton *>(QStringLiteral("PushButton1")), Qt::LeftButton);
  ASSERT_EQ(Analyser().GetSpecialPatternList().size(), 65u);

  chooser.answers << dir.file(QStringLiteral("Large"));
  ASSERT_TRUE(Command("FileSaveAs"));
  EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
  const QString path = dir.file(QStringLiteral("Large.prp"));
  EXPECT_GT(QFileInfo(path).size(), 7'000'000);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Large.prp : Report Settings"));

  // A second window opens the file; the first, middle and last paths and every pattern's XML must
  // match the first window's.
  auto *second = new wProjectWindow();
  ASSERT_TRUE(second->DoFileOpen(QXFileRef::Create(path)));
  EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(FindControl<ProjectListBox>(second, "LogFilesListBox")->topLevelItemCount(), kFiles);
  EXPECT_EQ(FindControl<ProjectListBox>(second, "SpecialListBox")->topLevelItemCount(), 65);
  const auto &files = second->myAnalyser->GetLogFileList();
  ASSERT_EQ(files.size(), size_t(kFiles));
  for (size_t i : {size_t(0), size_t(kFiles / 2), size_t(kFiles - 1)})
    EXPECT_EQ(files[i]->Path(), Analyser().GetLogFileList()[i]->Path());
  for (size_t i = 0; i < 65; ++i)
    EXPECT_EQ(second->myAnalyser->GetSpecialPatternList()[i]->GetAsXMLString(),
              Analyser().GetSpecialPatternList()[i]->GetAsXMLString());
}

// Save writes only a file Open reads: past the size cap it says so once, and the project's file
// and the window's title stay as they were.
TEST_F(ProjectWindowTest, ASaveBeyondTheSizeCapIsToldAndTheFileStays) {
  TempDir dir;
  chooser.answers << dir.file(QStringLiteral("Report.prp"));
  ASSERT_TRUE(Command("FileSaveAs"));
  const QString path = dir.file(QStringLiteral("Report.prp"));
  const QByteArray saved = TestFiles::Read(path);

  // Referrer exclusions of the longest text a project holds, beyond the cap in all.
  Analyser().SetNewExReferrers(
      QStringList(int(QXWebAnalyser::kMaxProjectFileBytes / QXWebAnalyser::kMaxProjectTextLength) + 1,
                  QString(QXWebAnalyser::kMaxProjectTextLength, QLatin1Char('r'))));
  // Updates the window from the analyser before saving.
  window->LoadReportSettings();
  ASSERT_TRUE(Command("FileSave"));
  EXPECT_EQ(messages, QStringList(QStringLiteral("Could not save to file. A project file may hold at most 16 MB, and "
                                                 "this project needs more; nothing was written.")));
  EXPECT_EQ(TestFiles::Read(path), saved);
  // Besides leaving Report.prp as it was, the refused save leaves no other file in the folder.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList(QStringLiteral("Report.prp")));
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Report.prp : Report Settings"));
  EXPECT_EQ(window->myCurrentFile->Path(), path);
}

// Qt's warnings while it lives, such as a text cursor sent out of range.
class WarningRecorder {
public:
  // Installs Record for as long as the object lives; the destructor puts the previous handler
  // back.
  WarningRecorder() { previous = qInstallMessageHandler(&Record); }
  ~WarningRecorder() { qInstallMessageHandler(previous); }
  static QStringList &Warnings() {
    // Static so the free Record function can reach it, which also means it outlives each recorder
    // and has to be cleared before use.
    static QStringList warnings;
    return warnings;
  }

private:
  static void Record(QtMsgType type, const QMessageLogContext &, const QString &text) {
    // Keeps warnings, criticals and fatals, and drops debug and info messages.
    if (type != QtDebugMsg && type != QtInfoMsg)
      Warnings() << text;
  }
  QtMessageHandler previous;
};

// The description field holds no longer a text than a project keeps, as the title field holds
// no more than its maximum length: what a key, a paste or an input method would add beyond it is
// cut from what is added, with a beep, and the edit is one step that Undo takes back whole.
TEST_F(ProjectWindowTest, TheDescriptionFieldCutsWhatAnEditWouldAddBeyondTheBound) {
  const int bound = int(QXWebAnalyser::kMaxProjectTextLength);
  auto *description = Find<QPlainTextEdit>("ReportDescriptionField");
  EXPECT_EQ(Find<QLineEdit>("ReportTitleField")->maxLength(), bound);
  Find<QTabWidget>("MainTabPanel")->setCurrentIndex(wProjectWindow::kGeneralTab);
  QClipboard *clipboard = QGuiApplication::clipboard();
  const struct {
    const char *name;
    int beeps;
    // The beeps expected: typing "PASTED" with room for three fits "PAS" and beeps once for each
    // of the three refused keys, while the other ways cut once.
    std::function<void(QPlainTextEdit *)> add; // adds "PASTED"
  } ways[] = {
      {"typed keys", 3, [](QPlainTextEdit *field) { QTest::keyClicks(field, QStringLiteral("PASTED")); }},
      {"Ctrl+V", 1,
       [&](QPlainTextEdit *field) {
         clipboard->setText(QStringLiteral("PASTED"));
         QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
       }},
      {"Edit > Paste", 1,
       [&](QPlainTextEdit *field) {
         clipboard->setText(QStringLiteral("PASTED"));
         field->paste();
       }},
      {"an input method", 1,
       [](QPlainTextEdit *field) {
         QInputMethodEvent event;
         event.setCommitString(QStringLiteral("PASTED"));
         QApplication::sendEvent(field, &event);
       }},
  };
  // bound - 6 letters plus "end" leaves room for three characters.
  const QString before = QString(bound - 6, QLatin1Char('d')) + QStringLiteral("end");
  for (const auto &way : ways) {
    SCOPED_TRACE(way.name);
    description->setPlainText(before);
    description->setFocus();
    QTextCursor cursor = description->textCursor();
    cursor.setPosition(10);
    description->setTextCursor(cursor);
    const int beeps = QXBeep::Count();
    way.add(description);
    // What fits goes in at the cursor; the text after it stays.
    const QString after = description->toPlainText();
    EXPECT_EQ(after.size(), bound);
    EXPECT_TRUE(after.endsWith(QStringLiteral("dend")));
    // The caret sat at 10, so "PAS" lands after ten d's; positions 8 to 14 read "dd", "PAS", "dd".
    EXPECT_EQ(after.mid(8, 7), QStringLiteral("ddPASdd"));
    EXPECT_EQ(QXBeep::Count(), beeps + way.beeps);
    EXPECT_TRUE(Analyser().GetReportProperty(QXReportProperty::kDescription) == after);
    // One Undo gives back the text as it was.
    QTest::keyClick(description, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(description->toPlainText() == before);
    EXPECT_EQ(QXBeep::Count(), beeps + way.beeps);
    EXPECT_TRUE(Analyser().GetReportProperty(QXReportProperty::kDescription) == before);
  }
  EXPECT_TRUE(messages.isEmpty());
}

// Typed text, then a paste far beyond the bound: one Undo gives the typed text back, with no
// beep and nothing out of range, and Redo the paste as it was cut.
TEST_F(ProjectWindowTest, UndoAfterAnOverlongPasteGivesBackTheTextBeforeIt) {
  const int bound = int(QXWebAnalyser::kMaxProjectTextLength);
  auto *description = Find<QPlainTextEdit>("ReportDescriptionField");
  Find<QTabWidget>("MainTabPanel")->setCurrentIndex(wProjectWindow::kGeneralTab);
  description->setPlainText(QString());
  description->setFocus();
  WarningRecorder recorder;
  WarningRecorder::Warnings().clear();
  QTest::keyClicks(description, QStringLiteral("Hello"));
  // 40,000 characters, far beyond the bound; only bound - 5 fit after "Hello".
  QGuiApplication::clipboard()->setText(QString(40000, QLatin1Char('p')));
  QTest::keyClick(description, Qt::Key_V, Qt::ControlModifier);
  const QString pasted = QStringLiteral("Hello") + QString(bound - 5, QLatin1Char('p'));
  EXPECT_TRUE(description->toPlainText() == pasted);

  const int beeps = QXBeep::Count();
  // A single Undo has to remove the whole cut paste and store "Hello" again.
  description->undo(); // what Edit > Undo does
  EXPECT_EQ(description->toPlainText(), QStringLiteral("Hello"));
  EXPECT_EQ(Analyser().GetReportProperty(QXReportProperty::kDescription), QStringLiteral("Hello"));
  description->redo();
  EXPECT_TRUE(description->toPlainText() == pasted);
  description->undo();
  EXPECT_EQ(description->toPlainText(), QStringLiteral("Hello"));
  // Undo and Redo refill the field without beeping.
  EXPECT_EQ(QXBeep::Count(), beeps);
  // Empty means no Qt warning was raised, for example a text cursor sent out of range.
  EXPECT_TRUE(WarningRecorder::Warnings().isEmpty())
      << WarningRecorder::Warnings().join(QLatin1Char('|')).toStdString();
}

// A paste of emoji at the bound keeps whole characters only, and Save keeps every one of them.
TEST_F(ProjectWindowTest, APasteOfEmojiAtTheBoundSplitsNoCharacter) {
  const int bound = int(QXWebAnalyser::kMaxProjectTextLength);
  auto *description = Find<QPlainTextEdit>("ReportDescriptionField");
  Find<QTabWidget>("MainTabPanel")->setCurrentIndex(wProjectWindow::kGeneralTab);
  description->setPlainText(QString());
  description->setFocus();
  const QString grin = QString::fromUtf16(u"\U0001F600");
  // Each emoji is two UTF-16 units; 20,000 of them are 40,000 units, and an odd bound such as
  // 32,767 takes bound / 2 = 16,383 whole emoji, leaving one unit unused.
  QGuiApplication::clipboard()->setText(grin.repeated(20000));
  QTest::keyClick(description, Qt::Key_V, Qt::ControlModifier);
  const QString text = description->toPlainText();
  EXPECT_TRUE(text == grin.repeated(bound / 2)) << text.size();

  TempDir dir;
  chooser.answers << dir.file(QStringLiteral("Emoji.prp"));
  ASSERT_TRUE(Command("FileSaveAs"));
  EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
  auto *second = new wProjectWindow();
  ASSERT_TRUE(second->DoFileOpen(QXFileRef::Create(dir.file(QStringLiteral("Emoji.prp")))));
  // The reopened window must show the same 16,383 emoji, with no half pair split at the end.
  EXPECT_TRUE(FindControl<QPlainTextEdit>(second, "ReportDescriptionField")->toPlainText() == text);
}

namespace {

// The description and the title field alike: their text, and their text set with the caret at 0.
struct BoundedField {
  // Names the field in trace messages.
  const char *name;
  // The control events are sent to and focused.
  QWidget *widget;
  // Reads the field's whole text.
  std::function<QString()> text;
  // Replaces the text and puts the caret at 0, so whatever is added lands before the old text.
  std::function<void(const QString &)> set;
};

std::vector<BoundedField> BoundedFields(wProjectWindow *window) {
  auto *description = FindControl<QPlainTextEdit>(window, "ReportDescriptionField");
  auto *title = FindControl<QLineEdit>(window, "ReportTitleField");
  // The description first, then the title; the test below walks both with every way and case.
  return {{"description", description, [description] { return description->toPlainText(); },
           [description](const QString &text) {
             description->setPlainText(text);
             description->moveCursor(QTextCursor::Start);
           }},
          {"title", title, [title] { return title->text(); },
           [title](const QString &text) {
             title->setText(text);
             title->setCursorPosition(0);
           }}};
}

// The paste action of the field's context menu, opened by a right click.
QAction *ContextMenuPaste(QWidget *field) {
  // A multi-line field takes the click on its viewport.
  if (auto *area = qobject_cast<QAbstractScrollArea *>(field))
    field = area->viewport();
  // Sends a mouse context-menu event at (2, 2); the field's own menu then becomes the active
  // popup, which is searched for its Paste action.
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), field->mapToGlobal(QPoint(2, 2)));
  QApplication::sendEvent(field, &event);
  auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
  if (!menu)
    return nullptr;
  for (QAction *action : menu->actions())
    if (action->text().startsWith(QStringLiteral("&Paste")))
      return action;
  return nullptr;
}

} // namespace

// What a paste, a drop, a typed key, an input method or the context menu adds to a bounded field
// is cut between characters as a reader sees them: a character of several code points that does
// not fit whole is left out with a beep, whole characters before it go in, one that fits goes in.
TEST_F(ProjectWindowTest, WhatAFieldHoldsAtItsBoundIsWholeCharacters) {
  const int bound = int(QXWebAnalyser::kMaxProjectTextLength);
  Find<QTabWidget>("MainTabPanel")->setCurrentIndex(wProjectWindow::kGeneralTab);
  QClipboard *clipboard = QGuiApplication::clipboard();
  // Four people joined by three zero-width joiners make eleven UTF-16 units that are read as one
  // character.
  const QString family = QString::fromUtf16(u"\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466");
  // a with three combining marks: four units, one character.
  const QString marked = QString::fromUtf16(u"a\u0301\u0302\u0303");
  // Two regional indicators, four units, that read as one flag.
  const QString flag = QString::fromUtf16(u"\U0001F1E9\U0001F1EA");
  // A thumb with a skin-tone modifier, four units.
  const QString thumb = QString::fromUtf16(u"\U0001F44D\U0001F3FD");
  // e followed by a combining acute accent, two units.
  const QString decomposed = QString::fromUtf16(u"e\u0301");
  const struct {
    const char *name;
    std::function<void(QWidget *, const QString &)> add;
  } ways[] = {
      {"Ctrl+V",
       [&](QWidget *field, const QString &text) {
         clipboard->setText(text);
         QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
       }},
      {"an input method",
       [](QWidget *field, const QString &text) {
         QInputMethodEvent event;
         event.setCommitString(text);
         QApplication::sendEvent(field, &event);
       }},
      {"a key that types it",
       [](QWidget *field, const QString &text) {
         // A key press carrying text with no known key, as a keyboard layout can produce.
         QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
         QApplication::sendEvent(field, &press);
       }},
      {"a drop",
       [](QWidget *field, const QString &text) {
         // A drop is sent to the viewport of a multi-line field; the enter event goes first, so
         // the widget accepts the drop.
         QMimeData mime;
         mime.setText(text);
         auto *area = qobject_cast<QAbstractScrollArea *>(field);
         QWidget *target = area ? area->viewport() : field;
         QDragEnterEvent enter(QPoint(1, 2), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
         QApplication::sendEvent(target, &enter);
         QDropEvent drop(QPointF(1, 2), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
         QApplication::sendEvent(target, &drop);
       }},
      {"the context menu's Paste",
       [&](QWidget *field, const QString &text) {
         clipboard->setText(text);
         QAction *paste = ContextMenuPaste(field);
         ASSERT_NE(paste, nullptr);
         paste->trigger();
         // The popup is closed after the paste so the next case starts with none open.
         QApplication::activePopupWidget()->close();
       }},
  };
  const struct {
    const char *name;
    int room;
    // room is how many units are left before the bound; added is what has to go in, and it is
    // empty when the whole cluster does not fit.
    QString adding;
    QString added;
  } cases[] = {
      {"a family that does not fit", 5, family, QString()},
      {"a letter with three marks that does not fit", 2, marked, QString()},
      {"a flag that does not fit", 3, flag, QString()},
      {"an emoji with its skin tone that does not fit", 3, thumb, QString()},
      {"a decomposed e that does not fit", 1, decomposed, QString()},
      {"a letter, then a family that does not fit", 5, QStringLiteral("x") + family, QStringLiteral("x")},
      {"a family that fits", int(family.size()), family, family},
      {"a letter with three marks that fits", 4, marked, marked},
  };
  for (BoundedField &field : BoundedFields(window)) {
    for (const auto &way : ways) {
      for (const auto &c : cases) {
        SCOPED_TRACE(std::string(field.name) + ", " + way.name + ": " + c.name);
        const QString before(bound - c.room, QLatin1Char('d'));
        field.set(before);
        field.widget->setFocus();
        const int beeps = QXBeep::Count();
        way.add(field.widget, c.adding);
        const QString after = field.text();
        // The caret is at 0, so what is added comes before the d's.
        EXPECT_TRUE(after == c.added + before) << after.left(20).toStdString();
        // One beep whenever something was cut, none when it all went in.
        EXPECT_EQ(QXBeep::Count(), beeps + (c.added == c.adding ? 0 : 1));
        // The property to check depends on the field being tested.
        const int id = field.widget == Find<QLineEdit>("ReportTitleField") ? QXReportProperty::kTitle
                                                                            : QXReportProperty::kDescription;
        EXPECT_TRUE(Analyser().GetReportProperty(id) == after);
      }
    }
  }
  EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
}

// The title field as the description field: a paste far beyond the bound keeps whole emoji with
// a beep, typing an emoji at the bound adds nothing, and one Undo takes the paste back.
TEST_F(ProjectWindowTest, TheTitleFieldKeepsWholeCharactersAndUndoTakesBackThePaste) {
  const int bound = int(QXWebAnalyser::kMaxProjectTextLength);
  Find<QTabWidget>("MainTabPanel")->setCurrentIndex(wProjectWindow::kGeneralTab);
  auto *title = Find<QLineEdit>("ReportTitleField");
  title->clear();
  title->setFocus();
  QTest::keyClicks(title, QStringLiteral("Hello"));
  const QString grin = QString::fromUtf16(u"\U0001F600");
  QGuiApplication::clipboard()->setText(grin.repeated(20000));
  int beeps = QXBeep::Count();
  QTest::keyClick(title, Qt::Key_V, Qt::ControlModifier);
  // "Hello" plus as many whole two-unit emoji as the remaining bound - 5 units take, which is
  // (bound - 5) / 2 with integer division.
  const QString pasted = QStringLiteral("Hello") + grin.repeated((bound - 5) / 2);
  EXPECT_TRUE(title->text() == pasted) << title->text().size();
  EXPECT_EQ(QXBeep::Count(), beeps + 1);

  // At 32,766 characters an emoji typed adds nothing, with a beep.
  beeps = QXBeep::Count();
  // An emoji typed at this length has to be refused whole, with one beep.
  QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, grin);
  QApplication::sendEvent(title, &press);
  EXPECT_TRUE(title->text() == pasted);
  EXPECT_EQ(QXBeep::Count(), beeps + 1);

  // One Undo removes the whole paste and leaves the five typed letters.
  QTest::keyClick(title, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(title->text(), QStringLiteral("Hello"));
  EXPECT_EQ(Analyser().GetReportProperty(QXReportProperty::kTitle), QStringLiteral("Hello"));
  title->redo();
  EXPECT_TRUE(title->text() == pasted);

  // Save and Open keep every emoji whole.
  TempDir dir;
  chooser.answers << dir.file(QStringLiteral("Title.prp"));
  ASSERT_TRUE(Command("FileSaveAs"));
  EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
  auto *second = new wProjectWindow();
  ASSERT_TRUE(second->DoFileOpen(QXFileRef::Create(dir.file(QStringLiteral("Title.prp")))));
  EXPECT_TRUE(FindControl<QLineEdit>(second, "ReportTitleField")->text() == pasted);
}

// Every line field of the window a user can type into, on every tab: an emoji pasted where one
// unit is left adds nothing, with a beep; digits fill the field to its bound.
TEST_F(ProjectWindowTest, EveryLineFieldOfTheWindowKeepsWholeCharactersAtItsBound) {
  QClipboard *clipboard = QGuiApplication::clipboard();
  auto *tabs = Find<QTabWidget>("MainTabPanel");
  Find<QCheckBox>("CheckBox11")->setChecked(true); // an analysis period: its fields open
  int fields = 0;
  for (int tab = 0; tab < tabs->count(); ++tab) {
    tabs->setCurrentIndex(tab);
    // Disabled and read-only fields are skipped; each field's own maxLength sets its bound.
    for (QLineEdit *field : tabs->widget(tab)->findChildren<QLineEdit *>()) {
      if (!field->isEnabled() || field->isReadOnly())
        continue;
      SCOPED_TRACE(field->objectName().toStdString());
      ++fields;
      // One unit short of the bound: the two-unit emoji does not fit, and of "23" only "2" does,
      // with a beep each time.
      const QString before(field->maxLength() - 1, QLatin1Char('1'));
      field->setText(before);
      field->setFocus();
      int beeps = QXBeep::Count();
      clipboard->setText(QString::fromUtf16(u"\U0001F600"));
      QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
      EXPECT_TRUE(field->text() == before);
      EXPECT_EQ(QXBeep::Count(), beeps + 1);
      clipboard->setText(QStringLiteral("23"));
      QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
      EXPECT_TRUE(field->text() == before + QStringLiteral("2"));
      EXPECT_EQ(QXBeep::Count(), beeps + 2);
    }
  }
  EXPECT_GE(fields, 3); // the title and the period's two fields
}

// An entry of a filter list edited in place keeps whole characters at the bound too.
TEST_F(ProjectWindowTest, AListEntryEditedInPlaceKeepsWholeCharacters) {
  const int bound = int(QXWebAnalyser::kMaxProjectTextLength);
  Find<QTabWidget>("MainTabPanel")->setCurrentIndex(wProjectWindow::kReferrersTab);
  auto *list = Find<ProjectListBox>("ExReferersListBox");
  // One entry a single unit short of the bound.
  Analyser().SetNewExReferrers(QStringList(QString(bound - 1, QLatin1Char('r'))));
  window->LoadReportSettings();
  ASSERT_EQ(list->topLevelItemCount(), 1);
  // Opens the in-place editor; the visible line edit in the viewport is the one being used.
  list->EditCell(0);
  QLineEdit *editor = nullptr;
  for (QLineEdit *e : list->viewport()->findChildren<QLineEdit *>())
    if (!e->isHidden())
      editor = e;
  ASSERT_NE(editor, nullptr);
  // The caret goes to the start so the added text comes before the r's.
  editor->setCursorPosition(0);
  QGuiApplication::clipboard()->setText(QString::fromUtf16(u"\U0001F600"));
  const int beeps = QXBeep::Count();
  QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(editor->text(), QString(bound - 1, QLatin1Char('r')));
  EXPECT_EQ(QXBeep::Count(), beeps + 1);
  // One unit fits, so a lower-case "s" goes in without changing the stored case.
  QTest::keyClicks(editor, QStringLiteral("s"));
  EXPECT_EQ(editor->text(), QStringLiteral("s") + QString(bound - 1, QLatin1Char('r')));
  QTest::keyClick(editor, Qt::Key_Return);
  // Return commits the edit; the wait gives it up to two seconds to end before the stored list is
  // checked.
  ASSERT_TRUE(WaitUntil([&] { return !list->IsEditing(); }, 2000));
  EXPECT_EQ(Analyser().GetExReferers(), QStringList(QStringLiteral("s") + QString(bound - 1, QLatin1Char('r'))));
}

// A project the build before the text bound saved, with a pasted description of 40,000
// characters, opens with everything in it; the window shows the description cut, says so once,
// and leaves the file as it was until Save, which writes what the window shows.
TEST_F(ProjectWindowTest, AProjectAnEarlierBuildSavedOpensWithItsLongDescriptionShownCut) {
  TempDir dir;
  // The fixture lies with the engine's tests.
  const QByteArray earlier = TestFiles::Read(TestFiles::Data("../../engine/data/earlier-build-long-description.prp"));
  ASSERT_FALSE(earlier.isEmpty());
  const QString path = dir.write(QStringLiteral("Shop.prp"), earlier);
  ASSERT_TRUE(window->DoFileOpen(QXFileRef::Create(path)));
  EXPECT_EQ(messages, QStringList(QStringLiteral(
                          "A text of this project is longer than this window holds (32,767 characters), so it shows "
                          "it cut to that length: the report description (40,000 characters). The file keeps it "
                          "whole until you save the project.")));
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Shop.prp : Report Settings"));
  const QString description = Find<QPlainTextEdit>("ReportDescriptionField")->toPlainText();
  EXPECT_EQ(description.size(), QXWebAnalyser::kMaxProjectTextLength);
  EXPECT_TRUE(description.startsWith(QStringLiteral("Visitors of the shop in the spring season")));
  EXPECT_EQ(Find<QLineEdit>("ReportTitleField")->text(), QStringLiteral("Shop report"));
  EXPECT_EQ(Column(Find<ProjectListBox>("LogFilesListBox"), 0).size(), 2);
  EXPECT_EQ(Column(Find<ProjectListBox>("IncludeServerListBox"), 0), QStringList(QStringLiteral("www.shop.example")));
  EXPECT_EQ(Column(Find<ProjectListBox>("ExReferersListBox"), 0), QStringList(QStringLiteral("www.shop.example")));
  EXPECT_EQ(Find<ProjectListBox>("SpecialListBox")->topLevelItemCount(), 1);
  EXPECT_EQ(Analyser().GetReportProperty(QXReportProperty::kPeriodStart), QStringLiteral("3/1/2004"));
  // Opening wrote nothing: the file still has every byte it had.
  EXPECT_EQ(TestFiles::Read(path), earlier);

  // Editing another setting changes nothing of the file either; Save writes the cut text.
  QTest::keyClick(Find<QLineEdit>("ReportTitleField"), Qt::Key_End);
  QTest::keyClick(Find<QLineEdit>("ReportTitleField"), Qt::Key_S);
  EXPECT_EQ(TestFiles::Read(path), earlier);
  messages.clear();
  ASSERT_TRUE(Command("FileSave"));
  EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
  auto *second = new wProjectWindow();
  ASSERT_TRUE(second->DoFileOpen(QXFileRef::Create(path)));
  EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
  // The second window opens the saved file without a message, since the description is now cut to
  // the bound.
  EXPECT_TRUE(FindControl<QPlainTextEdit>(second, "ReportDescriptionField")->toPlainText() == description);
  EXPECT_EQ(FindControl<QLineEdit>(second, "ReportTitleField")->text(), QStringLiteral("Shop reports"));
}

// Several texts longer than the window holds are told in one message, the first few by name; the
// lists show each cut.
TEST_F(ProjectWindowTest, SeveralTextsLongerThanTheWindowHoldsAreToldInOneMessage) {
  TempDir dir;
  auto settings = QXDictionary::Create();
  // Key "1001" holds the description, which the message names with its 40,000 characters.
  settings->SetValue(QStringLiteral("1001"), QString(40000, QLatin1Char('d')));
  QStringList exclusions;
  for (int i = 0; i < 7; ++i)
    exclusions << QString::number(i) + QString(33000, QLatin1Char('u'));
  settings->SetValue(QStringLiteral("exURLPatterns"), QXWebAnalyser::MapArrayToDict(exclusions));
  const QString path = dir.file(QStringLiteral("Many.prp"));
  ASSERT_TRUE(XMLDictionary::SaveXML(settings, *QXFileRef::Create(path), /*plist=*/true));
  ASSERT_TRUE(window->DoFileOpen(QXFileRef::Create(path)));
  // The message names five texts, the description and exclusions 1 to 4 numbered from one, and
  // then counts the other three.
  EXPECT_EQ(messages, QStringList(QStringLiteral(
                          "Some texts of this project are longer than this window holds (32,767 characters), so it "
                          "shows them cut to that length: the report description (40,000 characters), URL exclusion 1 "
                          "(33,001 characters), URL exclusion 2 (33,001 characters), URL exclusion 3 (33,001 "
                          "characters), URL exclusion 4 (33,001 characters) and 3 more. The file keeps them whole "
                          "until you save the project.")));
  const QStringList rows = Column(Find<ProjectListBox>("ExURLPatternListBox"), 0);
  ASSERT_EQ(rows.size(), 7);
  // Each row is shown cut to the bound.
  for (const QString &row : rows)
    EXPECT_EQ(row.size(), QXWebAnalyser::kMaxProjectTextLength);
}

// Save refuses a text longer than the bound and says which, how long and the bound: here a
// referrer exclusion that lower-casing made longer. Deleting it lets the project save.
TEST_F(ProjectWindowTest, ASaveRefusedByTheTextBoundSaysWhichTextAndWhy) {
  TempDir dir;
  const QString path = dir.file(QStringLiteral("Referrers.prp"));
  {
    auto source = QXWebAnalyser::Create();
    // 20,000 characters are within the bound, so the project opens with no message.
    source->SetNewExReferrers({QString(20000, QChar(0x130))}); // "İ", two characters in lower case
    auto file = QXFileRef::Create(path);
    ASSERT_TRUE(source->SaveToFile(file));
  }
  ASSERT_TRUE(window->DoFileOpen(QXFileRef::Create(path)));
  EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
  const QByteArray saved = TestFiles::Read(path);

  // The lower-cased list doubles to 40,000 characters, beyond the bound, so the save below is
  // refused.
  QTest::keyClick(Find<QLineEdit>("ReportTitleField"), Qt::Key_T); // any change writes the list lower-cased
  ASSERT_EQ(Analyser().GetExReferers().value(0).size(), 40000);
  ASSERT_TRUE(Command("FileSave"));
  EXPECT_EQ(messages,
            QStringList(QStringLiteral(
                "Could not save to file. A text of a project may hold at most 32,767 characters, and this "
                "project holds a longer one: referrer exclusion 1 (40,000 characters). Nothing was written.")));
  EXPECT_EQ(TestFiles::Read(path), saved);

  auto *list = Find<ProjectListBox>("ExReferersListBox");
  list->topLevelItem(0)->setSelected(true);
  // BevelButton38 deletes the selected exclusion, after which the project saves.
  Find<QPushButton>("BevelButton38")->click(); // Delete
  messages.clear();
  ASSERT_TRUE(Command("FileSave"));
  EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
  EXPECT_NE(TestFiles::Read(path), saved);
}

TEST_F(ProjectWindowTest, CancelledOpenDialogLeavesTheWindowUntitled) {
  // With no answer queued the chooser cancels; the nullptr call asks no chooser, so one call is
  // recorded.
  EXPECT_FALSE(window->DoFileOpen());
  EXPECT_FALSE(window->DoFileOpen(nullptr));
  EXPECT_EQ(chooser.calls.size(), 1u);
  EXPECT_EQ(window->myCurrentFile, nullptr);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Project Settings"));
  EXPECT_TRUE(services.store.values.isEmpty());
}

TEST_F(ProjectWindowTest, OpeningTheSameFileTwiceGivesIndependentWindows) {
  TempDir dir;
  // A project with an empty dictionary, opened by two windows.
  QXFileRefRef file = QXFileRef::Create(dir.write(QStringLiteral("Same.prp"), kEmptyProject));
  ASSERT_TRUE(window->DoFileOpen(file));
  auto *second = new wProjectWindow();
  ASSERT_TRUE(second->DoFileOpen(file));
  // Each window loads into an analyser of its own.
  EXPECT_NE(second->myAnalyser, window->myAnalyser);
  second->findChild<QLineEdit *>(QStringLiteral("ReportTitleField"))->setText(QStringLiteral("Only here"));
  // The first window's title property stays empty after the second window's edit.
  EXPECT_EQ(Analyser().GetReportProperty(QXReportProperty::kTitle), QString());
}

TEST_F(ProjectWindowTest, RunHidesTheWindowAndEndsWithTheResultsWindow) {
  TempDir dir;
  // Adding a log enables Run.
  window->AddRealLogfile(QXFileRef::Create(dir.write(QStringLiteral("small.log"), LogLines(7))));
  ASSERT_TRUE(Enabled("ProjectRunAnalysis"));
  Find<QComboBox>("RunStyleChooser")->setCurrentIndex(2); // "Fastest": a worker too, never the UI thread
  const int beeps = QXBeep::Count();
  HideCounter hidden;
  window->installEventFilter(&hidden);
  ASSERT_TRUE(Command("ProjectRunAnalysis"));
  // A second command while the run is starting or going is refused, with no second progress window.
  ASSERT_TRUE(Command("ProjectRunAnalysis"));
  EXPECT_EQ(QXBeep::Count(), beeps + 1);
  int progressWindows = 0;
  for (QWidget *w : QApplication::topLevelWidgets())
    progressWindows += w->objectName() == QLatin1String("ProgressWindow");
  EXPECT_EQ(progressWindows, 1);

  QPointer<ResultWindow> results;
  ASSERT_TRUE(WaitUntil([&] {
    // Waits for a results window showing this window's analyser and for the project window to be
    // shown again.
    for (QWidget *w : QApplication::topLevelWidgets())
      if (auto *r = qobject_cast<ResultWindow *>(w); r && r->myAnalyzer == window->myAnalyser)
        results = r;
    return results && window->isVisible();
  }));
  // The window was hidden at least once during the run.
  EXPECT_GE(hidden.hides, 1);
  EXPECT_EQ(Analyser().GetTotalHits(), 7);
  EXPECT_TRUE(WaitUntil([&] { return !AnalysisRunner::IsRunning(window->myAnalyser.get()); }));
  // The run took the settings the window shows.
  EXPECT_EQ(Analyser().GetLogLineEnding(), QXWebAnalyser::kLineEndLF);

  // Once the run has ended the project runs again.
  const auto first = Analyser().myAnalysisResult;
  ASSERT_TRUE(Command("ProjectRunAnalysis"));
  // The run has ended, so this command adds no beep.
  EXPECT_EQ(QXBeep::Count(), beeps + 1);
  ASSERT_TRUE(WaitUntil([&] { return Analyser().myAnalysisResult != first && window->isVisible(); }));
  EXPECT_EQ(Analyser().GetTotalHits(), 7);
}

// The remote-log window stays usable while its project runs; a file it fetches then must not
// change the list the run's worker reads, and joins the project when the run has ended.
TEST_F(ProjectWindowTest, AFileHandedOverDuringARunJoinsTheListWhenTheRunEnds) {
  TempDir dir;
  window->AddRealLogfile(QXFileRef::Create(dir.write(QStringLiteral("first.log"), LogLines(7))));
  ASSERT_TRUE(Command("ProjectRunAnalysis"));
  // The run is still going, so the new file waits and the list the worker reads keeps one entry.
  window->AddRealLogfile(QXFileRef::Create(dir.write(QStringLiteral("fetched.log"), LogLines(3))));
  EXPECT_EQ(Analyser().GetLogFileList().size(), 1u);

  ASSERT_TRUE(WaitUntil([&] {
    return !AnalysisRunner::IsRunning(window->myAnalyser.get()) && window->isVisible() &&
           Analyser().GetLogFileList().size() == 2;
  }));
  // Seven hits from first.log alone: the fetched file joined only after the run.
  EXPECT_EQ(Analyser().GetTotalHits(), 7); // the run analysed the files it started with
  EXPECT_EQ(Find<QTreeWidget>("LogFilesListBox")->topLevelItemCount(), 2);
  EXPECT_EQ(Analyser().GetLogFileList()[1]->Name(), QStringLiteral("fetched.log"));

  // The next run takes both.
  const auto first = Analyser().myAnalysisResult;
  ASSERT_TRUE(Command("ProjectRunAnalysis"));
  ASSERT_TRUE(WaitUntil([&] { return Analyser().myAnalysisResult != first && window->isVisible(); }));
  // 7 + 3 hits: the second run reads both files.
  EXPECT_EQ(Analyser().GetTotalHits(), 10);
}
