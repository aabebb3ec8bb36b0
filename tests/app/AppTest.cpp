/*
 * Tests the application object from start to quit through its command registry, preferences and
 * windows. SetUp deletes the preferences file, silences the system log and makes a fresh App;
 * TearDown destroys it and deletes the project and trace windows left behind, so each test starts
 * from defaults. Tests that need the event loop run the application's own loop with a fallback
 * timer that exits with 99, so a missing quit shows as 99 instead of hanging. Modal dialogs are
 * answered by zero-delay or polling timers that find them through activeModalWidget, and table
 * rows carry SCOPED_TRACE names so a failure names its case.
 */
#include "app/App.h"

#include "app/MenuBar1.h"
#include "app/QXAppPreferences.h"
#include "app/QXGlobals.h"
#include "app/TraceWindow.h"
#include "app/shared/QXBeep.h"
#include "app/shared/QXException.h"
#include "app/shared/QXFileRef.h"
#include "app/shared/QXToolsWindows.h"
#include "platform/CommandRegistry.h"
#include "platform/PageSetupString.h"
#include "platform/SysLog.h"
#include "project/wProjectWindow.h"
#include "services/SendBugReport.h"
#include "tests/support/DesktopUrlRecorder.h"
#include "tests/support/TempDir.h"
#include "tests/support/TopLevelWindows.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QSet>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <functional>
#include <new>
#include <stdexcept>
#include <typeinfo>

// A project file without settings: opening it must not raise a message box.
static const QByteArray kEmptyProject =
    QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n</dict>\n</plist>\n");

namespace {

/// The application's own event loop: QCoreApplication::exit ends it with its code. (A plain
/// QEventLoop would return at once after an earlier exit in this process.)
int RunEventLoop() {
  // Returns the code passed to QCoreApplication::exit.
  return QApplication::exec();
}

// Only visible windows count, so hidden ones awaiting deletion are left out.
QList<wProjectWindow *> ProjectWindows() {
  QList<wProjectWindow *> out;
  for (QWidget *w : QApplication::topLevelWidgets())
    if (auto *p = qobject_cast<wProjectWindow *>(w); p && p->isVisible())
      out << p;
  return out;
}

void DeleteTopLevels() {
  TopLevelWindows::DeleteAllOf<wProjectWindow, TraceWindow>();
  // Runs the pending deleteLater calls, so the windows are gone before the next test.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString PrefsPath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/org.plovarmac.PlovarMac.plist");
}

class AppTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Without a preferences file, each test starts from default settings.
    QFile::remove(PrefsPath());
    // Discards every log message.
    SysLog::setSinkForTesting([](int, const QString &) {});
    app = std::make_unique<App>();
  }
  void TearDown() override {
    app.reset();
    DeleteTopLevels();
    SysLog::setSinkForTesting({});
  }
  CommandRegistry &registry() { return CommandRegistry::instance(); }

  std::unique_ptr<App> app;
};

TEST_F(AppTest, StartsWithItsMenuBarAndQuitsCleanly) {
  EXPECT_EQ(App::Instance(), app.get());
  EXPECT_EQ(QXAppServices::Get(), app.get());
  app->Start();
  // Start writes the preferences file.
  EXPECT_TRUE(QFile::exists(PrefsPath()));
  ASSERT_NE(app->GetPreferences(), nullptr);
  ASSERT_NE(app->GetGlobalPreferences(), nullptr);
  EXPECT_NE(app->theLogger, nullptr);
  EXPECT_FALSE(app->myAppLogo.isNull());

  // Start opens exactly one project window, the untitled one that Instance returns.
  const auto windows = ProjectWindows();
  ASSERT_EQ(windows.size(), 1);
  EXPECT_EQ(windows.first(), wProjectWindow::Instance());
  QMenuBar *bar = windows.first()->menuBar();
  QStringList menus;
  // Each bar item is a menu here, and its object name identifies it.
  for (QAction *a : bar->actions())
    menus << a->menu()->objectName();
  EXPECT_EQ(menus, (QStringList{QStringLiteral("FileMenu"), QStringLiteral("EditMenu"), QStringLiteral("ProjectMenu"),
                                QStringLiteral("ResultsMenu"), QStringLiteral("HelpMenu")}));

  QSignalSpy quit(app.get(), &App::quitRequested);
  // Zero-delay timers run once the loop below has started, so the quit happens inside it.
  QTimer::singleShot(0, [this] { registry().trigger(QStringLiteral("FileQuit"), nullptr); });
  // Fallback: 99 instead of 0 means the quit never ended the loop.
  QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(99); });
  EXPECT_EQ(RunEventLoop(), 0);
  ASSERT_EQ(quit.count(), 1);
  // The signal's argument is the exit code.
  EXPECT_EQ(quit.first().first().toInt(), 0);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(ProjectWindows().isEmpty());
  app.reset();
  // Destroying the App clears both global pointers to it.
  EXPECT_EQ(App::Instance(), nullptr);
  EXPECT_EQ(QXAppServices::Get(), nullptr);
}

TEST_F(AppTest, DocumentOnTheCommandLineOpensBesideTheUntitledWindow) {
  TempDir dir;
  const QString doc = dir.write(QStringLiteral("Site.prp"), kEmptyProject);
  // Of these arguments only the existing file is a document; the program name, the option, the
  // missing file and the directory are dropped.
  const QStringList docs = App::DocumentsFromArguments({QStringLiteral("PlovarMac"), QStringLiteral("--verbose"), doc,
                                                        dir.file(QStringLiteral("missing.prp")), dir.path()});
  EXPECT_EQ(docs, QStringList{doc});
  app->Start(docs);
  const auto windows = ProjectWindows();
  ASSERT_EQ(windows.size(), 2);
  QStringList titles;
  for (auto *w : windows)
    titles << w->windowTitle();
  titles.sort();
  // Sorted so that the order in which the windows are listed does not matter.
  EXPECT_EQ(titles, (QStringList{QStringLiteral("Project Settings"), QStringLiteral("Site.prp : Report Settings")}));
  // The preference holds the file reference's saved data in Base64, not the path.
  EXPECT_EQ(app->GetPreferences()->GetProperty(QStringLiteral("lastFileOpened")),
            QXValue(QXFileRef(doc).SavedDataBase64()));
}

TEST_F(AppTest, CatalogueBuildsEveryItemWithItsNameCaptionAndShortcut) {
  int rows = 0;
  for (const MenuBar1::Row &row : MenuBar1::Catalogue()) {
    // Every catalogue row must exist in the registry, be the same action the menu bar holds, and
    // keep its caption and auto-enable flag.
    SCOPED_TRACE(row.name);
    ++rows;
    QAction *a = registry().action(QString::fromLatin1(row.name));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, MenuBar1::Instance()->Item(QString::fromLatin1(row.name)));
    // A caption of "-" marks a separator, which has no text to compare.
    const bool separator = QByteArrayView(row.caption) == "-";
    EXPECT_EQ(a->isSeparator(), separator);
    if (!separator) {
      EXPECT_EQ(a->text(), QString::fromUtf8(row.caption));
    }
    EXPECT_EQ(CommandRegistry::autoEnable(a), row.autoEnable);
  }
  // Adding or removing a catalogue row changes this count.
  EXPECT_EQ(rows, 46);

  struct Shortcut {
    const char *name;
    QKeySequence keys;
  } shortcuts[] = {
      {"FileNewProject", QKeySequence(Qt::CTRL | Qt::Key_N)},
      {"FilePrefences", QKeySequence(Qt::CTRL | Qt::Key_Comma)},
      {"ProjectNextTabPanel", QKeySequence(Qt::CTRL | Qt::Key_Plus)},
      {"ProjectPreviousTabPanel", QKeySequence(Qt::CTRL | Qt::Key_Minus)},
      {"HelpSystemProfile", QKeySequence(Qt::CTRL | Qt::Key_I)},
      {"FileQuit", QKeySequence(Qt::CTRL | Qt::Key_Q)},
      {"FileSaveAs", QKeySequence()},
  };
  // An empty key sequence checks that an item has no shortcut, as for FileSaveAs.
  for (const Shortcut &s : shortcuts) {
    SCOPED_TRACE(s.name);
    EXPECT_EQ(registry().action(QString::fromLatin1(s.name))->shortcut(), s.keys);
  }
  EXPECT_EQ(CommandRegistry::itemIndex(registry().action(QStringLiteral("OpenRecentSampleEntry"))), 0);
  // The quit and preferences items carry menu roles, which Qt uses to place them in the platform's
  // application menu.
  EXPECT_EQ(registry().action(QStringLiteral("FileQuit"))->menuRole(), QAction::QuitRole);
  EXPECT_EQ(registry().action(QStringLiteral("FilePrefences"))->menuRole(), QAction::PreferencesRole);
  // Submenu entries sit in their submenus.
  EXPECT_EQ(registry().action(QStringLiteral("InstructionalMoviesRunningasimpleReport"))->parent()->objectName(),
            QStringLiteral("HelpInstructionalMovies"));
}

TEST_F(AppTest, ApplicationBindsItsCommandsByName) {
  // These are the commands the application itself answers, in any window.
  const QStringList bound = {QStringLiteral("AppleAboutPlovarMac"),
                             QStringLiteral("FileNewProject"),
                             QStringLiteral("kolvaneKeepmeinformed"),
                             QStringLiteral("FilePrinterSetup"),
                             QStringLiteral("FilePrefences"),
                             QStringLiteral("HelpOtherApps"),
                             QStringLiteral("FileLogfile"),
                             QStringLiteral("AppleUpdateCheck"),
                             QStringLiteral("HelpAsistant"),
                             QStringLiteral("HelpSendFeedback"),
                             QStringLiteral("HelpQuickTip"),
                             QStringLiteral("OpenRecentSampleEntry"),
                             QStringLiteral("FileOpen"),
                             QStringLiteral("InstructionalMoviesRunningasimpleReport"),
                             QStringLiteral("OtherSolutionsWexmark"),
                             QStringLiteral("OtherSolutionsJorvel"),
                             QStringLiteral("ProductPageWexmark"),
                             QStringLiteral("ProductPageJorvel"),
                             QStringLiteral("ProductPageGeoLocator"),
                             QStringLiteral("FileQuit")};
  for (const QString &name : bound)
    EXPECT_TRUE(registry().isBoundByApplication(name)) << name.toStdString();
  // These commands are left to the windows; the application does not bind them.
  for (const char *name : {"EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear", "HelpSystemProfile", "FileSave",
                           "FileSaveAs", "FilePrint", "FileFTPAccess", "ProjectRunAnalysis", "ResultsDetails"})
    EXPECT_FALSE(registry().isBoundByApplication(QString::fromLatin1(name))) << name;
  // "System Profile..." does nothing in any window.
  EXPECT_FALSE(registry().trigger(QStringLiteral("HelpSystemProfile"), nullptr));
}

TEST_F(AppTest, EditCommandsActOnTheFocusedField) {
  QWidget window;
  // Both kinds of field sit in one active window, so focus and the clipboard behave as they do for
  // a user.
  auto *line = new QLineEdit(&window);
  auto *plain = new QPlainTextEdit(&window);
  auto *layout = new QVBoxLayout(&window);
  layout->addWidget(line);
  layout->addWidget(plain);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QClipboard *clipboard = QGuiApplication::clipboard();

  // Each field kind knows how to set text with a selection and read it back, so one row table
  // serves both.
  struct Field {
    const char *name;
    QWidget *widget;
    std::function<void(const QString &, int, int)> set; // text, selection start, length
    std::function<QString()> text;
  } fields[] = {
      {"one-line", line,
       [line](const QString &t, int start, int length) {
         line->setText(t);
         line->setCursorPosition(start);
         // With no length, only the cursor moves and no selection is made.
         if (length)
           line->setSelection(start, length);
       },
       [line] { return line->text(); }},
      {"multi-line", plain,
       [plain](const QString &t, int start, int length) {
         plain->setPlainText(t);
         QTextCursor c(plain->document());
         c.setPosition(start);
         // KeepAnchor selects from start to start + length; a length of 0 leaves a bare cursor.
         c.setPosition(start + length, QTextCursor::KeepAnchor);
         plain->setTextCursor(c);
       },
       [plain] { return plain->toPlainText(); }},
  };
  struct Row {
    const char *name;
    const char *item;
    bool readOnly;
    int start, length;
    const char *expectedText;
    const char *expectedClipboard; // null: the clipboard is not looked at
  } rows[] = {
      {"copy", "EditCopy", false, 0, 3, "abcdef", "abc"},
      {"cut", "EditCut", false, 0, 3, "def", "abc"},
      {"paste over the selection", "EditPaste", false, 1, 2, "aXYdef", nullptr},
      {"clear the selection", "EditClear", false, 2, 2, "abef", nullptr},
      {"clear without a selection removes nothing", "EditClear", false, 2, 0, "abcdef", nullptr},
      {"read-only: copy", "EditCopy", true, 0, 3, "abcdef", "abc"},
      {"read-only: cut leaves the text", "EditCut", true, 0, 3, "abcdef", nullptr},
      {"read-only: paste leaves the text", "EditPaste", true, 1, 2, "abcdef", nullptr},
      {"read-only: clear leaves the text", "EditClear", true, 2, 2, "abcdef", nullptr},
  };
  for (const Field &field : fields) {
    // Each row starts from "abcdef" with the clipboard holding "XY". Pasting over start 1, length
    // 2 replaces "bc" to give "aXYdef", and clearing start 2, length 2 removes "cd" to give
    // "abef".
    for (const Row &row : rows) {
      SCOPED_TRACE(std::string(field.name) + ": " + row.name);
      // Both widget classes have a "readOnly" property, so one call serves both.
      field.widget->setProperty("readOnly", row.readOnly);
      field.set(QStringLiteral("abcdef"), row.start, row.length);
      field.widget->setFocus();
      ASSERT_EQ(QApplication::focusWidget(), field.widget);
      // Reset for every row, so a cut's or copy's result shows only when it happened.
      clipboard->setText(QStringLiteral("XY"));
      (void)registry().trigger(QString::fromLatin1(row.item), &window);
      EXPECT_EQ(field.text(), QString::fromLatin1(row.expectedText));
      if (row.expectedClipboard) {
        EXPECT_EQ(clipboard->text(), QString::fromLatin1(row.expectedClipboard));
      }
    }
  }
}

// The user's path: "Hello" typed into the description, a paste of 40,000 characters that the
// field cuts, then Edit > Undo by its shortcut gives back "Hello", as Edit > Undo by the menu does.
TEST_F(AppTest, EditUndoAfterAnOverlongPasteInTheDescriptionGivesBackTheTextBeforeIt) {
  // The description field of the untitled project window is edited as a user would edit it.
  app->Start();
  wProjectWindow *project = ProjectWindows().first();
  project->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(project));
  auto *description = project->findChild<QPlainTextEdit *>(QStringLiteral("ReportDescriptionField"));
  ASSERT_NE(description, nullptr);
  description->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), description);
  // Ctrl+A selects all, so the typing replaces any earlier text.
  QTest::keyClick(description, Qt::Key_A, Qt::ControlModifier); // Select All
  QTest::keyClicks(description, QStringLiteral("Hello"));
  ASSERT_EQ(description->toPlainText(), QStringLiteral("Hello"));
  QGuiApplication::clipboard()->setText(QString(40000, QLatin1Char('p')));
  QTest::keyClick(description, Qt::Key_V, Qt::ControlModifier);
  // The field holds at most 32,767 characters in all, "Hello" included.
  EXPECT_EQ(description->toPlainText().size(), 32767);

  // Undo by shortcut must not beep; a beep would mean the key reached the full field as text.
  const int beeps = QXBeep::Count();
  QTest::keyClick(description, Qt::Key_Z, Qt::ControlModifier); // a command, not a "z" that does not fit
  EXPECT_EQ(description->toPlainText(), QStringLiteral("Hello"));
  EXPECT_EQ(QXBeep::Count(), beeps);
  // Repeats the paste so the menu's Undo is tested on the same state.
  QTest::keyClick(description, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(description->toPlainText().size(), 32767);
  // The menu's Undo reports that it acted.
  EXPECT_TRUE(registry().trigger(QStringLiteral("EditUndo"), project));
  EXPECT_EQ(description->toPlainText(), QStringLiteral("Hello"));
}

// The title field by the menus: Edit > Paste of 20,000 emoji after "Hello" keeps whole ones with
// a beep, and Edit > Undo gives back "Hello".
TEST_F(AppTest, EditPasteIntoTheTitleKeepsWholeCharactersAndEditUndoTakesItBack) {
  app->Start();
  wProjectWindow *project = ProjectWindows().first();
  project->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(project));
  auto *title = project->findChild<QLineEdit *>(QStringLiteral("ReportTitleField"));
  ASSERT_NE(title, nullptr);
  title->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), title);
  // Selecting all makes the typed "Hello" the whole text.
  title->selectAll();
  QTest::keyClicks(title, QStringLiteral("Hello"));
  // One emoji is two UTF-16 units, a surrogate pair.
  const QString grin = QString::fromUtf16(u"\U0001F600");
  QGuiApplication::clipboard()->setText(grin.repeated(20000));
  const int beeps = QXBeep::Count();
  // The paste goes through the menu command rather than a key.
  EXPECT_TRUE(registry().trigger(QStringLiteral("EditPaste"), project));
  // 32,767 units less 5 for "Hello" leaves 32,762, which is exactly 16,381 whole emoji, so no pair
  // is split.
  EXPECT_TRUE(title->text() == QStringLiteral("Hello") + grin.repeated(16381)) << title->text().size();
  // The shortened paste beeps once.
  EXPECT_EQ(QXBeep::Count(), beeps + 1);
  EXPECT_TRUE(registry().trigger(QStringLiteral("EditUndo"), project));
  EXPECT_EQ(title->text(), QStringLiteral("Hello"));
}

TEST_F(AppTest, MenuEnablingWithoutAProjectWindowInFront) {
  QWidget other;
  // A plain widget stands for any window that is not a project window.
  registry().updateEnabling(&other);
  EXPECT_FALSE(registry().action(QStringLiteral("FileSave"))->isEnabled());
  // FileSave needs a project window, while FileFTPAccess and FileNewProject stay enabled.
  EXPECT_TRUE(registry().action(QStringLiteral("FileFTPAccess"))->isEnabled());
  EXPECT_TRUE(registry().action(QStringLiteral("FileNewProject"))->isEnabled());
  // Enabled, but nothing answers it here.
  EXPECT_FALSE(registry().trigger(QStringLiteral("FileFTPAccess"), &other));
}

TEST_F(AppTest, ProjectCommandsOpenWindows) {
  app->Start();
  ASSERT_EQ(ProjectWindows().size(), 1);
  // FileNewProject adds an untitled window beside the first.
  EXPECT_TRUE(registry().trigger(QStringLiteral("FileNewProject"), nullptr));
  EXPECT_EQ(ProjectWindows().size(), 2);

  // The one recent entry has no tag: nothing opens.
  EXPECT_TRUE(registry().trigger(QStringLiteral("OpenRecentSampleEntry"), nullptr));
  EXPECT_EQ(ProjectWindows().size(), 2);

  // Open Project... then Cancel leaves one more untitled window.
  QTimer::singleShot(0, [] {
    if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget()))
      dialog->reject();
  });
  EXPECT_TRUE(registry().trigger(QStringLiteral("FileOpen"), nullptr));
  const auto windows = ProjectWindows();
  EXPECT_EQ(windows.size(), 3);
  for (auto *w : windows)
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Project Settings"));
}

TEST_F(AppTest, ShortcutsReachTheCommandsInEveryWindow) {
  app->Start();
  wProjectWindow *project = ProjectWindows().first();
  project->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(project));
  // Ctrl+N reaches FileNewProject.
  QTest::keyClick(project, Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(ProjectWindows().size(), 2);
  QTest::keyClick(QApplication::activeWindow(), Qt::Key_I, Qt::ControlModifier); // System Profile: nothing
  EXPECT_EQ(ProjectWindows().size(), 2);

  // The enabling pass runs before a shortcut is matched: a disabled item's shortcut does nothing.
  int saves = 0;
  bool hasFile = false;
  QWidget *front = QApplication::activeWindow();
  // A handler bound to this window that counts the saves.
  registry().bindWindow(front, QStringLiteral("FileSave"), [&saves](int) { ++saves; });
  // The enabler enables FileSave only while hasFile is true.
  registry().setWindowEnabler(front,
                              [this, &hasFile] { registry().action(QStringLiteral("FileSave"))->setEnabled(hasFile); });
  QTest::keyClick(front, Qt::Key_S, Qt::ControlModifier);
  // FileSave was disabled when the key came, so nothing is saved.
  EXPECT_EQ(saves, 0);
  hasFile = true;
  QTest::keyClick(front, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(saves, 1);
  // Removes the enabler, whose captured locals end with this test.
  registry().setWindowEnabler(front, {});

  // A window without a bar of its own still answers the menu bar's shortcuts.
  QWidget plain;
  plain.show();
  plain.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&plain));
  // Ctrl+N from a widget with no menu bar still opens a window.
  QTest::keyClick(&plain, Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(ProjectWindows().size(), 3);
}

TEST_F(AppTest, TaggedRecentEntryOpensItsFile) {
  TempDir dir;
  const QString doc = dir.write(QStringLiteral("Recent.prp"), kEmptyProject);
  app->Start();
  // The entry's data is the file to open.
  registry().action(QStringLiteral("OpenRecentSampleEntry"))->setData(doc);
  EXPECT_TRUE(registry().trigger(QStringLiteral("OpenRecentSampleEntry"), nullptr));
  QStringList titles;
  for (auto *w : ProjectWindows())
    titles << w->windowTitle();
  EXPECT_TRUE(titles.contains(QStringLiteral("Recent.prp : Report Settings")));
  // Cleared because the registry outlives the App, and other tests expect an untagged entry.
  registry().action(QStringLiteral("OpenRecentSampleEntry"))->setData(QVariant());
}

TEST_F(AppTest, WebCommandsOpenPagesOfTheMakersServer) {
  // Points the web commands at a local address, so the expected URLs below can be written out.
  qputenv("PLOVARMAC_SERVER_URL", "http://127.0.0.1:9/");
  DesktopUrlRecorder catcher({QStringLiteral("http")});
  struct Row {
    const char *item;
    const char *url;
  } rows[] = {
      {"HelpOtherApps", "http://127.0.0.1:9/"},
      {"InstructionalMoviesRunningasimpleReport", "http://127.0.0.1:9/Plovar-1.mov"},
      {"OtherSolutionsWexmark", "http://127.0.0.1:9/wexmark/"},
      {"ProductPageJorvel", "http://127.0.0.1:9/jorvel/?from=plovarmac"},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.item);
    catcher.urls.clear();
    // Each command opens exactly one URL, built on the server address.
    EXPECT_TRUE(registry().dispatch(QString::fromLatin1(row.item), -1, nullptr));
    ASSERT_EQ(catcher.urls.size(), 1);
    EXPECT_EQ(catcher.urls.first(), QUrl(QString::fromLatin1(row.url)));
  }
  // Unset so that later tests use the default server.
  qunsetenv("PLOVARMAC_SERVER_URL");
}

TEST_F(AppTest, VersionUpToTheFirstBlank) {
  struct Row {
    const char *shortVersion;
    const char *expected;
  } rows[] = {
      {"2.1 beta", "2.1"}, {"2.1", "2.1"}, {"", ""}, {" beta", ""}, {"2.1  rc 1", "2.1"},
  };
  // The version is cut at the first blank: "2.1  rc 1" gives "2.1", while " beta" gives the empty
  // string because its blank comes first.
  for (const Row &row : rows) {
    SCOPED_TRACE(row.shortVersion);
    EXPECT_EQ(App::VersionUpToBlank(QString::fromLatin1(row.shortVersion)), QString::fromLatin1(row.expected));
  }
  EXPECT_FALSE(app->GetAppVersion().isEmpty());
  // The app's own version has already been cut.
  EXPECT_FALSE(app->GetAppVersion().contains(QLatin1Char(' ')));
  EXPECT_EQ(app->GetAppName(), QStringLiteral("PlovarMac"));
}

TEST_F(AppTest, PageSetupStringIsStoredAndWinsOverTheCachedOne) {
  app->Start();
  // With nothing stored yet, the string is empty.
  EXPECT_EQ(app->GetPrinterSetupString(), QString());
  app->SetPrinterSetupString(QStringLiteral("size=A4;first"));
  // A stored string comes back unchanged.
  EXPECT_EQ(app->GetPrinterSetupString(), QStringLiteral("size=A4;first"));
  // An empty text is cached but never stored; the stored string comes back.
  app->SetPrinterSetupString(QString());
  EXPECT_EQ(app->GetPrinterSetupString(), QStringLiteral("size=A4;first"));
  // A string another preference object wrote wins, since the getter reloads.
  QXGlobals::thePreferences->SetProperty(QStringLiteral("printerSetupString"), QStringLiteral("size=A5;other"));
  EXPECT_EQ(app->GetPrinterSetupString(), QStringLiteral("size=A5;other"));
}

TEST_F(AppTest, ConfirmedPageSetupIsStoredAndOfferedToTheNextDialog) {
  app->Start();
  // Schedules the next page setup dialog to record the layout it shows and then accept.
  auto answer = [](QString *layoutSeen) {
    QTimer::singleShot(0, [layoutSeen] {
      if (auto *dialog = qobject_cast<QPageSetupDialog *>(QApplication::activeModalWidget())) {
        *layoutSeen = PageSetupString::fromLayout(dialog->printer()->pageLayout());
        dialog->accept();
      }
    });
  };
  QString seen;
  answer(&seen);
  // The dialog answers itself through the timer scheduled just before.
  EXPECT_TRUE(registry().trigger(QStringLiteral("FilePrinterSetup"), nullptr));
  ASSERT_FALSE(seen.isEmpty());
  // The dialog writes its fields back into the layout when confirmed, so only the kind of
  // page is compared.
  const QString stored = app->GetPreferences()->GetProperty(QStringLiteral("printerSetupString")).ToText();
  // The stored string must parse back into a layout.
  const auto storedLayout = PageSetupString::toLayout(stored);
  ASSERT_TRUE(storedLayout.has_value()) << stored.toStdString();
  EXPECT_EQ(storedLayout->pageSize().id(), PageSetupString::toLayout(seen)->pageSize().id());

  // A stored layout is what the next dialog starts with.
  const QString letter = PageSetupString::fromLayout(
      QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF(20, 30, 20, 30)));
  // Letter, landscape, with margins of 20 and 30; the next dialog must start with it.
  app->SetPrinterSetupString(letter);
  answer(&seen);
  EXPECT_TRUE(registry().trigger(QStringLiteral("FilePrinterSetup"), nullptr));
  const auto offered = PageSetupString::toLayout(seen);
  ASSERT_TRUE(offered.has_value());
  EXPECT_EQ(offered->pageSize().id(), QPageSize::Letter);
  EXPECT_EQ(offered->orientation(), QPageLayout::Landscape);

  // Cancelling changes nothing.
  QTimer::singleShot(0, [] {
    if (auto *dialog = qobject_cast<QPageSetupDialog *>(QApplication::activeModalWidget()))
      dialog->reject();
  });
  // Cancel must leave the stored string as it was.
  const QString before = app->GetPrinterSetupString();
  EXPECT_TRUE(registry().trigger(QStringLiteral("FilePrinterSetup"), nullptr));
  EXPECT_EQ(app->GetPrinterSetupString(), before);
}

TEST_F(AppTest, LastFileNamePreferenceIsUsedOnlyForAnExistingFile) {
  TempDir dir;
  // A file holding "x", enough for it to exist.
  const QString existing = dir.write(QStringLiteral("log.prp"), QByteArray("x"));
  struct Row {
    const char *name;
    QString value;
    bool expectFile;
  } rows[] = {
      {"garbage text", QStringLiteral("::not a path::"), false},
      {"missing file", dir.file(QStringLiteral("gone.prp")), false},
      {"existing file", existing, true},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    // Every row needs a fresh App that reads the seeded preference when it opens.
    app.reset();
    DeleteTopLevels();
    QFile::remove(PrefsPath());
    {
      // Scoped so the seeding object is gone before the App reads the same preferences.
      QXPreferences seed;
      seed.SetProperty(QStringLiteral("MT_LastFileName"), row.value);
    }
    app = std::make_unique<App>();
    // Event_Open alone, without Start, is enough to load the last file.
    app->Event_Open();
    // Only an existing file is opened; garbage text and a missing path leave no open file.
    if (row.expectFile) {
      ASSERT_NE(app->myCurrentOpenFI, nullptr);
      EXPECT_EQ(app->myCurrentOpenFI->Path(), existing);
    } else {
      EXPECT_EQ(app->myCurrentOpenFI, nullptr);
    }
  }
}

TEST_F(AppTest, ExceptionKindsHaveTheirShortCodes) {
  // A subclass of a listed kind must take its base's code.
  struct DerivedNil : NilObjectException {
    using NilObjectException::NilObjectException;
  };
  struct Row {
    const char *name;
    std::exception_ptr failure;
    const char *code;
  } rows[] = {
      {"missing object", std::make_exception_ptr(NilObjectException()), "NOE"},
      {"illegal cast", std::make_exception_ptr(IllegalCastException()), "ICE"},
      {"key not found", std::make_exception_ptr(KeyNotFoundException()), "KNFE"},
      {"out of memory", std::make_exception_ptr(OutOfMemoryException()), "OOME"},
      {"out of bounds", std::make_exception_ptr(OutOfBoundsException()), "OOBE"},
      {"regular expression", std::make_exception_ptr(RegExException()), "REE"},
      {"shell not available", std::make_exception_ptr(ShellNotAvailableException()), "SNAE"},
      {"stack overflow", std::make_exception_ptr(StackOverflowException()), "SOE"},
      {"type mismatch", std::make_exception_ptr(TypeMismatchException()), "TME"},
      {"unsupported format", std::make_exception_ptr(UnsupportedFormatException()), "USFE"},
      {"subclass of a listed kind", std::make_exception_ptr(DerivedNil()), "NOE"},
      {"std::bad_alloc", std::make_exception_ptr(std::bad_alloc()), "OOME"},
      {"std::out_of_range", std::make_exception_ptr(std::out_of_range("at")), "OOBE"},
      {"std::bad_cast", std::make_exception_ptr(std::bad_cast()), "ICE"},
      {"base class of the kinds", std::make_exception_ptr(QXException()), "GE"},
      {"program's own failure", std::make_exception_ptr(std::runtime_error("own")), "GE"},
      {"not an exception class", std::make_exception_ptr(42), "GE"},
  };
  // Standard library exceptions map to the nearest kind, as bad_alloc to OOME; anything else, a
  // plain QXException or a non-class value included, gives "GE".
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(App::DescribeException(row.failure), QString::fromLatin1(row.code));
  }
}

/// Answers the modal windows the unhandled-exception report raises, in the order they come.
struct ModalAnswers {
  // What was seen, in order: "box:" followed by the box's text, or "form".
  QStringList seen;
  QString code, message;
  // Whether the form was already shown while the box was up; the report must show the box first.
  bool formVisibleDuringBox = false;

  void Poll() {
    // Each call answers only the topmost modal window, and a window that is neither a box nor the
    // form is left alone.
    QWidget *modal = QApplication::activeModalWidget();
    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
      seen << QStringLiteral("box:") + box->text();
      formVisibleDuringBox = SendBugReport::Instance()->isVisible();
      box->accept();
    } else if (auto *form = qobject_cast<SendBugReport *>(modal)) {
      seen << QStringLiteral("form");
      // The fields the handler filled, read before the form is closed.
      code = form->Field(QStringLiteral("ErrorCode"))->text();
      message = form->Field(QStringLiteral("ErrorMessage"))->text();
      // The form is not posting, so it closes and the handler's modal wait ends.
      form->close();
    }
  }
};

TEST_F(AppTest, UnhandledExceptionReportsAndQuitsWithMinusOne) {
  struct Row {
    const char *name;
    std::exception_ptr failure;
    const char *code;
    const char *message;
  } rows[] = {
      {"missing object, number 0, empty message", std::make_exception_ptr(NilObjectException(QString(), 0)), "0",
       "''[NOE]"},
      {"numbered failure", std::make_exception_ptr(OutOfBoundsException(QStringLiteral("index 7"), 7)), "7",
       "'index 7'[OOBE]"},
      {"program's own failure", std::make_exception_ptr(std::runtime_error("bad state")), "0", "'bad state'[GE]"},
      {"no exception object", nullptr, "- no code - [-]", "- no message - "},
  };
  // The code is the exception's number, or "0" for a standard exception; the message is the text
  // in quotes followed by its kind code in brackets, as in 'index 7'[OOBE]. With no exception
  // object, both fields take fixed placeholders.
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    ModalAnswers answers;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&answers] { answers.Poll(); });
    // Every 10 ms, answers whatever modal window is up.
    poll.start(10);
    QSignalSpy quit(app.get(), &App::quitRequested);
    // Run from inside the loop, where the box and the form can show and the quit can end the loop.
    QTimer::singleShot(0, [&] { EXPECT_TRUE(app->Event_UnhandledException(row.failure)); });
    // Fallback: 99 fails the -1 check instead of hanging.
    QTimer::singleShot(10000, qApp, [] { QCoreApplication::exit(99); });
    // The report ends the application with -1.
    EXPECT_EQ(RunEventLoop(), -1);
    // Exactly two modal windows: the box, then the form.
    ASSERT_EQ(answers.seen.size(), 2);
    EXPECT_EQ(answers.seen.at(0), QStringLiteral("box:Due to a severe system error, the application needs to quit.\n\n"
                                                 "Please send a bug report form."));
    EXPECT_EQ(answers.seen.at(1), QStringLiteral("form"));
    EXPECT_FALSE(answers.formVisibleDuringBox);
    EXPECT_EQ(answers.code, QString::fromLatin1(row.code));
    EXPECT_EQ(answers.message, QString::fromLatin1(row.message));
    ASSERT_EQ(quit.count(), 1);
    // The quit signal carries -1 as well.
    EXPECT_EQ(quit.first().first().toInt(), -1);
  }
}

} // namespace
