/*
 * Drives the update-check window against a LoopbackHttpServer from the fixture, which serves a
 * version file at kPath while the test presses CheckButton. SetUp builds the window through
 * Instance, sets its socket's timeout to 300 and shows it. TearDown waits for any running check to
 * end before deleting, because the window refuses to close while checking. Results are read from
 * named child controls, and the addresses the window hands over on a click are collected in the
 * fixture's urls list. The tests cover layout, which outcomes enable the two open buttons, how a
 * failure resets fields, the refusal to close, and how long release notes are cut.
 */
#include "services/CheckVersionWindow.h"

#include "app/shared/QXBeep.h"
#include "services/MacPADVersionCheckSocket.h"
#include "tests/services/ServicesTestSupport.h"
#include "tests/support/FindControl.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

namespace {

using Mode = LoopbackHttpServer::Reply::Mode;

const QByteArray kPath = "/downloads/PlovarMac.plist";

// Builds a small plist with the version, notes, page and a one-entry download array. notes goes in
// as raw bytes, so callers can pass entity-escaped text and see how it is decoded.
QByteArray VersionFile(const QByteArray &version, const QByteArray &page, const QByteArray &download,
                       const QByteArray &notes = "Notes") {
  return "<?xml version=\"1.0\"?>\n<plist><dict>\n<key>productVersion</key><string>" + version +
         "</string>\n<key>productReleaseNotes</key><string>" + notes + "</string>\n<key>productPageURL</key><string>" +
         page + "</string>\n<key>productDownloadURL</key><array><string>" + download +
         "</string></array>\n</dict></plist>";
}

class CheckVersionWindowTest : public ServicesTest {
protected:
  void SetUp() override {
    ServicesTest::SetUp();
    window = CheckVersionWindow::Instance();
    // The socket is found by its object name versionSocket, so the window must keep that name for
    // these tests to reach it.
    window->findChild<MacPADVersionCheckSocket *>(QStringLiteral("versionSocket"))->SetTimeout(300);
    window->show();
  }
  void TearDown() override {
    if (window) {
      // The wait comes first because a window still checking would refuse to go away; deleting it
      // mid-check would leave the socket's outcome untested.
      WaitUntil([this] { return !window->IsChecking(); });
      delete window;
    }
    ServicesTest::TearDown();
  }

  template <typename T> T *Control(const char *name) const { return FindControl<T>(window, name); }
  QString Message() const { return Control<QLabel>("MessageField")->text(); }
  // Sets the reply at kPath, so a later Serve in the same test (as in the row loops) changes what
  // the next check receives.
  void Serve(const QByteArray &body) { server.setReply(kPath, LoopbackHttpServer::respond(200, body, "text/xml")); }
  /// Presses Check and waits for the outcome.
  void RunCheck() {
    Control<QPushButton>("CheckButton")->click();
    // ASSERT stops the test here if the check never ends, so later reads do not run against a
    // window that is still busy.
    ASSERT_TRUE(WaitUntil([this] { return !window->IsChecking(); }));
  }

  QPointer<CheckVersionWindow> window;
};

// At its opening size the window equals its minimum size, so it can only grow. Nothing is checked
// yet: no message, no version, no addresses, and the open buttons start disabled.
TEST_F(CheckVersionWindowTest, OpensIdleAtItsMinimumHeight) {
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Find Update"));
  EXPECT_EQ(window->size(), QSize(429, 326));
  EXPECT_EQ(window->minimumSize(), QSize(429, 326));
  EXPECT_EQ(Control<QLabel>("VersionField")->text(), QStringLiteral("1.0"));
  EXPECT_TRUE(Control<QPushButton>("CheckButton")->isEnabled());
  EXPECT_FALSE(Control<QWidget>("ProgressIndicator")->isVisible());
  EXPECT_FALSE(Control<QPushButton>("OpenDownloadButton")->isEnabled());
  EXPECT_FALSE(Control<QPushButton>("OpenInfoPageButton")->isEnabled());
  EXPECT_FALSE(Control<QLineEdit>("productURLText")->isVisible());
  EXPECT_FALSE(Control<QLineEdit>("downloadURLText")->isVisible());
  EXPECT_TRUE(Message().isEmpty());
  EXPECT_TRUE(Control<QLineEdit>("VersionText")->text().isEmpty());
  EXPECT_EQ(Control<QPushButton>("CheckButton")->toolTip(),
            QStringLiteral("Check for updates.\n\nThis operation requires an active internet connection."));
  // The bottom row keeps to the bottom edge, 30 pixels below its place in the form.
  EXPECT_EQ(Control<QPushButton>("OpenDownloadButton")->geometry(), QRect(257, 284, 147, 21));
  EXPECT_EQ(Control<QPlainTextEdit>("ReleaseNotesField")->geometry(), QRect(138, 92, 265, 164));
  // Growing the window by 100 by 74 shows which controls follow the right edge: CheckButton moves
  // with it and VersionText stretches.
  window->resize(529, 400);
  EXPECT_EQ(Control<QPushButton>("CheckButton")->geometry(), QRect(435, 14, 69, 20));
  EXPECT_EQ(Control<QLineEdit>("VersionText")->geometry(), QRect(138, 60, 365, 20));
}

// The notes arrive entity-escaped and must appear decoded but not rendered, so the tags stay as
// literal text. Clicks open the download address and then the info page, and urls records them in
// click order.
TEST_F(CheckVersionWindowTest, NewerVersionIsShownAndItsAddressesOpenOnClick) {
  Serve(VersionFile("2.0", "https://example.org/plovar", "https://example.org/PlovarMac.tgz",
                    "&lt;b&gt;Faster&lt;/b&gt; &amp; smaller"));
  RunCheck();
  EXPECT_EQ(Message(), QStringLiteral("New version found"));
  // Shown whole: a message cut short with "..." would carry the whole text as its tool tip.
  EXPECT_TRUE(Control<QLabel>("MessageField")->toolTip().isEmpty());
  EXPECT_EQ(Control<QLineEdit>("VersionText")->text(), QStringLiteral("2.0"));
  // Shown as plain text, tags and all.
  EXPECT_EQ(Control<QPlainTextEdit>("ReleaseNotesField")->toPlainText(), QStringLiteral("<b>Faster</b> & smaller"));
  EXPECT_TRUE(Control<QPlainTextEdit>("ReleaseNotesField")->isReadOnly());
  EXPECT_TRUE(urls.isEmpty()) << "nothing opens before a click";
  Control<QPushButton>("OpenDownloadButton")->click();
  Control<QPushButton>("OpenInfoPageButton")->click();
  ASSERT_EQ(urls.size(), 2);
  EXPECT_EQ(urls[0], QUrl(QStringLiteral("https://example.org/PlovarMac.tgz")));
  EXPECT_EQ(urls[1], QUrl(QStringLiteral("https://example.org/plovar")));
  // A single check makes exactly one request.
  ASSERT_EQ(server.requests().size(), 1);
  EXPECT_EQ(server.requests().first().path, kPath);
}

// Each row serves a file and checks which open button is enabled. An address counts only if it
// uses http or https, carries no user information and has no backslash before its path; an @ later
// in the path or query is fine. A missing key leaves its button off, and an up-to-date result
// still enables both buttons.
TEST_F(CheckVersionWindowTest, OutcomesEnableTheOpenButtonsOnlyForWebAddresses) {
  struct Row {
    const char *name;
    QByteArray file;
    const char *message;
    bool download, page;
  } rows[] = {
      {"up to date", VersionFile("1.0", "http://example.org/", "http://example.org/x"), "No new version", true, true},
      {"no download key",
       "<?xml version=\"1.0\"?><key>productVersion</key><string>2.0</string>"
       "<key>productPageURL</key><string>https://example.org/</string>",
       "New version found", false, true},
      {"no page key",
       "<?xml version=\"1.0\"?><key>productVersion</key><string>2.0</string>"
       "<key>productDownloadURL</key><array><string>https://example.org/d</string></array>",
       "New version found", true, false},
      {"@ in the path", VersionFile("2.0", "http://example.org/a@b", "https://example.org/?mail=a@b"),
       "New version found", true, true},
      {"other schemes", VersionFile("2.0", "javascript:alert(1)", "file:///etc/passwd"), "New version found", false,
       false},
      {"user information", VersionFile("2.0", "http://user@example.org/d", "https://a:b@example.org/"),
       "New version found", false, false},
      {"backslash before the path",
       VersionFile("2.0", "http://www.example.com\\@evil.com/", "http://example.org\\page"), "New version found",
       false, false},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    Serve(row.file);
    RunCheck();
    EXPECT_EQ(Message(), QString::fromLatin1(row.message));
    EXPECT_EQ(Control<QPushButton>("OpenDownloadButton")->isEnabled(), row.download);
    EXPECT_EQ(Control<QPushButton>("OpenInfoPageButton")->isEnabled(), row.page);
  }
  // Even called directly, a non-web address is not handed to the desktop.
  window->OpenDownloadButton_Action();
  window->OpenInfoPageButton_Action();
  EXPECT_TRUE(urls.isEmpty());
}

// After a success and then a 404, the version and notes fields empty, but the earlier addresses
// remain and the download button still opens its address.
TEST_F(CheckVersionWindowTest, FailureAfterSuccessEmptiesTheFieldsButKeepsTheAddresses) {
  Serve(VersionFile("2.0", "https://example.org/p", "https://example.org/d"));
  RunCheck();
  server.setReply(kPath, LoopbackHttpServer::respond(404, "gone"));
  RunCheck();
  EXPECT_EQ(Message(), QStringLiteral("404 error returned from server"));
  EXPECT_TRUE(Control<QLineEdit>("VersionText")->text().isEmpty());
  EXPECT_TRUE(Control<QPlainTextEdit>("ReleaseNotesField")->toPlainText().isEmpty());
  EXPECT_TRUE(Control<QPushButton>("OpenDownloadButton")->isEnabled());
  Control<QPushButton>("OpenDownloadButton")->click();
  ASSERT_EQ(urls.size(), 1);
  EXPECT_EQ(urls[0], QUrl(QStringLiteral("https://example.org/d")));
}

// The silent server keeps the check running, so close returns false and beeps once. Ctrl+W is
// refused with a second beep; setActiveWindow is needed so the shortcut reaches this window. Once
// the timeout ends the check, the controls return to idle and close succeeds.
TEST_F(CheckVersionWindowTest, RefusesToCloseWhileCheckingAndEndsASilentCheck) {
  server.setReply(kPath, LoopbackHttpServer::misbehave(Mode::Silent));
  Control<QPushButton>("CheckButton")->click();
  EXPECT_TRUE(window->IsChecking());
  EXPECT_FALSE(Control<QPushButton>("CheckButton")->isEnabled());
  EXPECT_TRUE(Control<QWidget>("ProgressIndicator")->isVisible());

  const int beeps = QXBeep::Count();
  EXPECT_FALSE(window->close());
  EXPECT_EQ(QXBeep::Count(), beeps + 1);
  EXPECT_TRUE(window->isVisible());
  QApplication::setActiveWindow(window);
  QTest::keyClick(window, Qt::Key_W, Qt::ControlModifier);
  // A QPointer that is still non-null shows the window survived the shortcut.
  EXPECT_TRUE(window) << "Ctrl+W is refused too";
  EXPECT_EQ(QXBeep::Count(), beeps + 2);

  ASSERT_TRUE(WaitUntil([this] { return !window->IsChecking(); }));
  EXPECT_EQ(Message(), QStringLiteral("Socket error -1"));
  EXPECT_TRUE(Control<QPushButton>("CheckButton")->isEnabled());
  EXPECT_FALSE(Control<QWidget>("ProgressIndicator")->isVisible());
  EXPECT_TRUE(window->close());
  EXPECT_TRUE(WaitUntil([this] { return window.isNull(); })) << "a closed window is gone";
  // The next one starts idle.
  window = CheckVersionWindow::Instance();
  EXPECT_TRUE(Control<QLabel>("MessageField")->text().isEmpty());
  EXPECT_FALSE(Control<QPushButton>("OpenDownloadButton")->isEnabled());
}

// The drip server sends bytes steadily, so with a timeout of 5000 the silence limit never fires
// and only the deadline of 600 can end the check. The wait allows up to 4000.
TEST_F(CheckVersionWindowTest, ATrickleEndsAtTheDeadlineSoTheWindowCanClose) {
  server.setReply(kPath, LoopbackHttpServer::misbehave(Mode::Drip));
  auto *socket = window->findChild<MacPADVersionCheckSocket *>(QStringLiteral("versionSocket"));
  socket->SetTimeout(5000); // each byte is progress: only the deadline ends the check
  socket->SetDeadline(600);
  Control<QPushButton>("CheckButton")->click();
  EXPECT_FALSE(window->close());
  ASSERT_TRUE(WaitUntil([this] { return !window->IsChecking(); }, 4000));
  EXPECT_EQ(Message(), QStringLiteral("Socket error -1"));
  EXPECT_TRUE(window->close());
}

// Notes longer than kMaxNotesShown UTF-16 units are cut to that length and followed by an ellipsis
// (U+2026). Notes exactly at the cap are shown whole. The pairs row expects only whole surrogate
// pairs to remain, so its shown text can be shorter than the cap.
TEST_F(CheckVersionWindowTest, LongNotesAreShownCutShortAndWrapped) {
  const QString pair = QStringLiteral("\U0001F600");
  struct Row {
    const char *name;
    QString notes;
    QString shown; // the notes as shown, before the ellipsis when they are cut
  } rows[] = {
      {"at the cap", QString(CheckVersionWindow::kMaxNotesShown, QLatin1Char('n')),
       QString(CheckVersionWindow::kMaxNotesShown, QLatin1Char('n'))},
      {"one line near the file cap", QString(1000000, QLatin1Char('x')),
       QString(CheckVersionWindow::kMaxNotesShown, QLatin1Char('x'))},
      {"many short lines", QStringLiteral("line\n").repeated(150000),
       QStringLiteral("line\n").repeated(150000).left(CheckVersionWindow::kMaxNotesShown)},
      // A cut never splits a character made of two UTF-16 units.
      {"pairs", QStringLiteral("a") + pair.repeated(10000),
       QStringLiteral("a") + pair.repeated((CheckVersionWindow::kMaxNotesShown - 2) / 2)},
  };
  auto *notes = Control<QPlainTextEdit>("ReleaseNotesField");
  // Wrapping at word boundaries or anywhere lets a single unbroken line of a million characters
  // wrap inside the widget's width.
  EXPECT_EQ(notes->lineWrapMode(), QPlainTextEdit::WidgetWidth);
  EXPECT_EQ(notes->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    Serve(VersionFile("2.0", "https://example.org/p", "https://example.org/d", row.notes.toUtf8()));
    RunCheck();
    EXPECT_EQ(Message(), QStringLiteral("New version found"));
    // Whether an ellipsis is expected depends only on the length of the notes in UTF-16 units, as
    // shown at the cap.
    const bool cut = row.notes.size() > CheckVersionWindow::kMaxNotesShown;
    EXPECT_EQ(notes->toPlainText(), cut ? row.shown + QChar(0x2026) : row.shown);
  }
  // A file over the cap is not read, and says so.
  Serve(VersionFile("2.0", "https://example.org/p", "https://example.org/d", QByteArray(1024 * 1024, 'x')));
  RunCheck();
  EXPECT_EQ(Message(), QStringLiteral("File was too large"));
  EXPECT_TRUE(notes->toPlainText().isEmpty());
}

// services.version is read when the window is built, so the window is rebuilt after clearing it.
// Return starts a check, which ends before any request is sent, so the server log stays empty.
TEST_F(CheckVersionWindowTest, ReturnChecksAndAnEmptyVersionEndsAtOnce) {
  services.version.clear();
  delete window;
  window = CheckVersionWindow::Instance();
  window->show();
  QTest::keyClick(window, Qt::Key_Return);
  EXPECT_FALSE(window->IsChecking());
  EXPECT_EQ(Message(), QStringLiteral("Current version was not given"));
  EXPECT_TRUE(server.requests().isEmpty());
}

} // namespace
