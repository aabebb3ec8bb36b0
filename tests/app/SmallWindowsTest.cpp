// The About, preferences and message-log windows, opened and closed offscreen.
#include "app/AboutWindow.h"
#include "app/PlovarPrefsWindow.h"
#include "app/QXLogWindow.h"
#include "app/QXPreferences.h"
#include "app/shared/QXAppServices.h"
#include "app/shared/QXLogger.h"
#include "app/shared/QXMessageBox.h"
#include "app/shared/QXToolsWindows.h"
#include "platform/AppVersion.h"

#include "tests/support/DesktopUrlRecorder.h"
#include "tests/support/FakeAppServices.h"
#include "tests/support/FindControl.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>

namespace {

// Each test gets fresh preferences in a temporary directory, fake app services built on them and
// message boxes that answer at once.
class WindowsTest : public ::testing::Test {
protected:
  void SetUp() override {
    QXMessageBox::SetHandler([](const QXMessageBox::Request &) { return 0; });
    // The preferences file lives in the fixture's directory, so Stored can read the same file
    // through a second object.
    prefs = std::make_unique<QXPreferences>(dir.path());
    services.preferences = prefs.get();
    services.version = QStringLiteral("1.0.0");
    // A loopback address on port 9; the About window's notice link is expected to open this URL
    // with a trailing slash.
    services.serverURL = QStringLiteral("http://127.0.0.1:9");
    QXAppServices::Install(&services);
    // The Growl tool path names a file that is never created, so by default no tool is found and
    // the preferences checkbox stays disabled.
    qputenv("PLOVARMAC_GROWLNOTIFY", (dir.path() + QStringLiteral("/no-growlnotify")).toUtf8());
  }
  void TearDown() override {
    // Pending window positions are written out before the services are uninstalled; the position
    // test flushes the same way before reading the file.
    QXTools::FlushWindowGeometry();
    QXAppServices::Install(nullptr);
    qunsetenv("PLOVARMAC_GROWLNOTIFY");
    QXMessageBox::SetHandler({});
  }
  /// A second preference object on the same file: what the file holds now.
  QXValue Stored(const QString &key) {
    QXPreferences reader(dir.path());
    return reader.HasProperty(key) ? reader.GetProperty(key) : QXValue();
  }
  // Shows and activates the window; the ASSERT inside this void helper returns only from the
  // helper, not from the calling test.
  static void Show(QWidget *w) {
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  }
  // Runs pending deferred deletes, so a window that scheduled its own deletion on close is
  // destroyed now and QPointers to it become null.
  static void Discard() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  // Declared first, so it is destroyed last, after prefs and services no longer use its files.
  TempDir dir;
  std::unique_ptr<QXPreferences> prefs;
  FakeAppServices services;
};

} // namespace

TEST_F(WindowsTest, AboutWindowControlsVersionAndKeys) {
  // The line reads "v major.minor.bug [build N]", also when every part is zero.
  EXPECT_EQ(AboutWindow::VersionLine(2, 1, 0, 14), QStringLiteral("v 2.1.0 [build 14]"));
  EXPECT_EQ(AboutWindow::VersionLine(0, 0, 0, 0), QStringLiteral("v 0.0.0 [build 0]"));

  QPointer<AboutWindow> w = AboutWindow::Instance();
  // A second Instance call returns the same live window.
  EXPECT_EQ(AboutWindow::Instance(), w.data());
  Show(w);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("About"));
  EXPECT_EQ(w->size(), QSize(302, 288));
  for (const char *name : {"Canvas1", "StaticText1", "StaticText5", "StaticText2", "Separator1", "StaticText4"})
    FindControl<QWidget>(w, name);
  EXPECT_EQ(FindControl<QLabel>(w, "StaticText1")->text(), QStringLiteral("PlovarMac"));
  const AppVersionInfo v = AppVersion::info();
  EXPECT_EQ(FindControl<QLabel>(w, "StaticText5")->text(),
            AboutWindow::VersionLine(v.major, v.minor, v.bug, v.nonRelease));
  EXPECT_TRUE(FindControl<QLabel>(w, "StaticText4")->text().startsWith(QStringLiteral("Supports ")));

  // Collects the http and https URLs the clicks below open.
  DesktopUrlRecorder recorder({QStringLiteral("http"), QStringLiteral("https")});
  QTest::mouseClick(FindControl<QLabel>(w, "StaticText1"), Qt::LeftButton);
  QTest::mouseClick(FindControl<QLabel>(w, "StaticText4"), Qt::LeftButton);
  QTest::mouseClick(FindControl<QLabel>(w, "StaticText2"), Qt::LeftButton);
  // Three clicks give two URLs: StaticText1 opens nothing, StaticText4 opens the Growl site and
  // StaticText2 the server URL.
  ASSERT_EQ(recorder.urls.size(), 2) << "only the notice and the Growl line are links";
  EXPECT_EQ(recorder.urls[0], QUrl(AboutWindow::GrowlSiteURL()));
  EXPECT_EQ(recorder.urls[1], QUrl(QStringLiteral("http://127.0.0.1:9/")));

  // Escape, Q and a plain W must leave the window open; only Ctrl+W closes it.
  QTest::keyClick(w.data(), Qt::Key_Escape);
  QTest::keyClick(w.data(), Qt::Key_Q);
  QTest::keyClick(w.data(), Qt::Key_W);
  EXPECT_TRUE(w->isVisible());
  QTest::keyClick(w.data(), Qt::Key_W, Qt::ControlModifier);
  Discard();
  EXPECT_FALSE(w) << "Ctrl+W closes and discards the window";
}

TEST_F(WindowsTest, AboutWindowReopensWhereItWasMoved) {
  QPointer<AboutWindow> w = AboutWindow::Instance();
  Show(w);
  w->move(123, 145);
  // The move event is delivered before the close, so the new position is what gets stored.
  QCoreApplication::processEvents();
  w->close();
  Discard();
  QXTools::FlushWindowGeometry();
  ASSERT_FALSE(w);
  // The position is stored as "x,y", here "123,145", under the window's own key.
  EXPECT_EQ(Stored(QStringLiteral("WindowPositionPrefix_AboutWindow")).ToText(), QStringLiteral("123,145"));
  // A fresh instance reads the stored position and opens where the old one was closed.
  w = AboutWindow::Instance();
  EXPECT_EQ(w->pos(), QPoint(123, 145));
  w->close();
  Discard();
}

TEST_F(WindowsTest, PreferencesFirstOpeningStoresTrueEvenOnCancel) {
  // The key is absent before the first opening; opening alone must write true.
  ASSERT_TRUE(Stored(QStringLiteral("useGrowl")).IsNothing());
  QPointer<PlovarPrefsWindow> w = PlovarPrefsWindow::Instance();
  Show(w);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Preferences"));
  EXPECT_EQ(Stored(QStringLiteral("useGrowl")), QXValue(true));
  auto *box = FindControl<QCheckBox>(w, "UseGrowlCheckBox");
  EXPECT_TRUE(box->isChecked());
  // Disabled because the fixture's Growl path points at a missing file.
  EXPECT_FALSE(box->isEnabled()) << "no Growl tool";

  auto *tabs = FindControl<QTabWidget>(w, "TabPanel1");
  ASSERT_EQ(tabs->count(), 5);
  const QStringList pages = {QStringLiteral("Notifications"), QStringLiteral("Personal"), QStringLiteral("Robots URLs"),
                             QStringLiteral("Robot User-Agents"), QStringLiteral("Dialin")};
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(tabs->tabText(i), pages[i]);
  EXPECT_EQ(tabs->currentIndex(), 0);
  for (const char *name : {"PushButton1", "PushButton2", "Separator1", "StaticText8", "StaticText9", "StaticText2",
                           "StaticText3", "StaticText4", "StaticText5", "StaticText6", "StaticText7", "EditField1",
                           "EditField2", "EditField3", "ListBox1", "ListBox2", "ListBox3"})
    FindControl<QWidget>(w, name);
  for (const char *name : {"EditField1", "EditField2", "EditField3", "ListBox1", "ListBox2", "ListBox3"})
    EXPECT_FALSE(FindControl<QWidget>(w, name)->isEnabled()) << name;
  // The three lists hold 5, 14 and 22 rows.
  EXPECT_EQ(FindControl<QTreeWidget>(w, "ListBox1")->topLevelItemCount(), 5);
  EXPECT_EQ(FindControl<QTreeWidget>(w, "ListBox3")->topLevelItemCount(), 22);
  EXPECT_EQ(FindControl<QTreeWidget>(w, "ListBox2")->topLevelItemCount(), 14);
  EXPECT_EQ(FindControl<QTreeWidget>(w, "ListBox2")->topLevelItem(0)->text(0), QStringLiteral("T-Interconnect "));
  EXPECT_EQ(FindControl<QTreeWidget>(w, "ListBox3")->headerItem()->text(1), QStringLiteral("User Agent String"));
  EXPECT_EQ(FindControl<QLineEdit>(w, "EditField2")->text(), QStringLiteral("E.g. Web Service Department"));
  // The disabled lists cannot be widened by the user: their names must fit as they are.
  for (const char *name : {"ListBox1", "ListBox2", "ListBox3"}) {
    auto *list = FindControl<QTreeWidget>(w, name);
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
      const QString text = list->topLevelItem(row)->text(0);
      // Strictly wider: a column exactly as wide as the text fails.
      EXPECT_GT(list->columnWidth(0), list->fontMetrics().horizontalAdvance(text)) << name << " " << text.toStdString();
    }
  }

  // Unchecking and then cancelling must leave the stored true untouched.
  box->setChecked(false);
  QTest::mouseClick(FindControl<QPushButton>(w, "PushButton2"), Qt::LeftButton); // Cancel
  Discard();
  EXPECT_FALSE(w);
  EXPECT_EQ(Stored(QStringLiteral("useGrowl")), QXValue(true)) << "Cancel writes nothing";
}

TEST_F(WindowsTest, PreferencesSaveAndKeys) {
  QPointer<PlovarPrefsWindow> w = PlovarPrefsWindow::Instance();
  Show(w);
  FindControl<QCheckBox>(w, "UseGrowlCheckBox")->setChecked(false);
  // Return acts as Save and Escape as Cancel; the second opening shows the saved false and the
  // cancelled tick is never stored.
  QTest::keyClick(w.data(), Qt::Key_Return); // Save
  Discard();
  EXPECT_FALSE(w);
  EXPECT_EQ(Stored(QStringLiteral("useGrowl")), QXValue(false));

  w = PlovarPrefsWindow::Instance();
  Show(w);
  auto *box = FindControl<QCheckBox>(w, "UseGrowlCheckBox");
  EXPECT_FALSE(box->isChecked());
  box->setChecked(true);
  QTest::keyClick(w.data(), Qt::Key_Escape); // Cancel
  Discard();
  EXPECT_FALSE(w);
  EXPECT_EQ(Stored(QStringLiteral("useGrowl")), QXValue(false));
}

TEST_F(WindowsTest, PreferencesGrowlToolEnablesTheBoxAndLinkOpens) {
  // A real tool file enables the checkbox; it overrides the fixture's missing path, and TearDown
  // unsets it.
  qputenv("PLOVARMAC_GROWLNOTIFY", TestFiles::Data("growlnotify").toUtf8());
  QPointer<PlovarPrefsWindow> w = PlovarPrefsWindow::Instance();
  Show(w);
  EXPECT_TRUE(FindControl<QCheckBox>(w, "UseGrowlCheckBox")->isEnabled());
  DesktopUrlRecorder recorder({QStringLiteral("http"), QStringLiteral("https")});
  auto *link = FindControl<QLabel>(w, "StaticText9");
  QTest::mouseClick(link, Qt::LeftButton);
  ASSERT_EQ(recorder.urls.size(), 1);
  // The link label's own text is the URL it opens.
  EXPECT_EQ(recorder.urls[0], QUrl(link->text()));

  // The pages follow a bigger window; the buttons keep to the lower right corner.
  auto *save = FindControl<QPushButton>(w, "PushButton1");
  const QPoint before = save->pos();
  w->resize(641, 383);
  QCoreApplication::processEvents();
  // The Save button shifts by the same (100, 50) the window grew, and the tab panel ends at 601 x
  // 317.
  EXPECT_EQ(save->pos(), before + QPoint(100, 50));
  EXPECT_EQ(FindControl<QTabWidget>(w, "TabPanel1")->size(), QSize(601, 317));
  w->close();
  Discard();
}

TEST_F(WindowsTest, LogWindowMirrorsTheLog) {
  QXLogger logger;
  // The entry exists before the window, so the first filling lists it.
  logger.AddEntry(QStringLiteral("engine"), QStringLiteral("first"));
  QPointer<QXLogWindow> w = QXLogWindow::Instance(&logger);
  Show(w);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("PlovarMac Messages"));
  auto *list = FindControl<QTreeWidget>(w, "ListBox1");
  auto *timer = FindControl<QTimer>(w, "Timer1");
  FindControl<QPushButton>(w, "BevelButton1");
  // The window polls the logger every 300 ms; the 2 s wait leaves room for several ticks.
  EXPECT_EQ(timer->interval(), 300);
  EXPECT_EQ(list->headerItem()->text(0), QStringLiteral("Time"));
  EXPECT_EQ(list->headerItem()->text(1), QStringLiteral("Source"));
  EXPECT_EQ(list->headerItem()->text(2), QStringLiteral("Message"));
  ASSERT_EQ(list->topLevelItemCount(), 1);

  // The one-argument entry has an empty source column.
  logger.AddEntry(QStringLiteral("second"));
  logger.AddEntry(QStringLiteral("dns"), QStringLiteral("third"));
  QTRY_COMPARE_WITH_TIMEOUT(list->topLevelItemCount(), 3, 2000);
  const QStringList *times = nullptr, *sections = nullptr, *messages = nullptr;
  // GetAll points the three list pointers at the logger's own columns.
  logger.GetAll(times, sections, messages);
  EXPECT_EQ(list->topLevelItem(0)->text(0), times->at(0));
  EXPECT_EQ(list->topLevelItem(1)->text(1), QString());
  EXPECT_EQ(list->topLevelItem(1)->text(2), QStringLiteral("second"));
  EXPECT_EQ(list->topLevelItem(2)->text(1), QStringLiteral("dns"));

  // Clean empties both the list and the logger itself.
  QTest::mouseClick(FindControl<QPushButton>(w, "BevelButton1"), Qt::LeftButton); // Clean
  EXPECT_EQ(list->topLevelItemCount(), 0);
  EXPECT_EQ(logger.Count(), 0);
  logger.AddEntry(QStringLiteral("after"));
  // The timer action is called directly so the new entry appears without waiting for a tick.
  w->Timer1_Action();
  ASSERT_EQ(list->topLevelItemCount(), 1);
  EXPECT_EQ(list->topLevelItem(0)->text(2), QStringLiteral("after"));

  // A new window lists the whole log again.
  logger.AddEntry(QStringLiteral("more"));
  w->close();
  Discard();
  EXPECT_FALSE(w);
  w = QXLogWindow::Instance(&logger);
  // After Clean the log holds "after" and "more", so the new window lists two rows.
  EXPECT_EQ(w->findChild<QTreeWidget *>(QStringLiteral("ListBox1"))->topLevelItemCount(), 2);
  w->close();
  Discard();
}
