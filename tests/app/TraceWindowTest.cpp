/*
 * Tests of the crash-report window: a report through ShowError is written to the system log, shown
 * in the reason, explanation and trace fields, and can be turned into a support mail, while one
 * open window takes every later report. The fixture captures each log line and level through the
 * test sink and collects mailto URLs instead of opening them. It deletes any trace window before
 * and after each test, so Instance starts fresh and the once-per-window header line can be
 * counted. Quitting with Escape is checked through the application's own event loop.
 */
#include "app/TraceWindow.h"

#include "app/shared/QXProblemReport.h"
#include "platform/SysLog.h"
#include "tests/support/DesktopUrlRecorder.h"
#include "tests/support/TopLevelWindows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>

namespace {

/// The application's own event loop: QCoreApplication::exit ends it with its code. (A plain
/// QEventLoop would return at once after an earlier exit in this process.)
int RunEventLoop() {
  return QApplication::exec();
}

class TraceWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Deletes a window left by an earlier test, so each test's header count starts at zero.
    CloseTraceWindow();
    SysLog::setSinkForTesting([this](int level, const QString &line) {
      levels << level;
      lines << line;
    });
  }
  void TearDown() override {
    SysLog::setSinkForTesting({});
    // Drops the problem-report handler the last test installs, so later code gets no window from a
    // report.
    QXProblemReport::SetHandler({});
    CloseTraceWindow();
  }
  static void CloseTraceWindow() { TopLevelWindows::DeleteAllOf<TraceWindow>(); }
  template <typename T> static T *Control(TraceWindow *w, const char *name) {
    return w->findChild<T *>(QString::fromLatin1(name));
  }

  QStringList lines;
  QList<int> levels;
  // Catches the mailto URL the support button opens.
  DesktopUrlRecorder catcher{{QStringLiteral("mailto")}};
};

TEST_F(TraceWindowTest, OneTextReportLogsFiveLinesInOrder) {
  TraceWindow::Instance()->ShowError(QStringLiteral("Failed to init the system (PR)"));
  // One header line, then four prefixed lines: the text, Reason, Explanation and Trace; the empty
  // explanation and trace leave a trailing space.
  EXPECT_EQ(lines, (QStringList{
                       QStringLiteral("Wexmark crashed"),
                       QStringLiteral("Wexmark crashed : Failed to init the system (PR)"),
                       QStringLiteral("Wexmark crashed : Reason Failed to init the system (PR)"),
                       QStringLiteral("Wexmark crashed : Explanation "),
                       QStringLiteral("Wexmark crashed : Trace "),
                   }));
  // Every one of the five lines is logged at level 1.
  for (int level : levels)
    EXPECT_EQ(level, 1);
  TraceWindow *w = TraceWindow::Instance();
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(Control<QLabel>(w, "ReasonField")->text(), QStringLiteral("Failed to init the system (PR)"));
  EXPECT_EQ(Control<QLabel>(w, "ExplanationField")->text(), QString());
  EXPECT_EQ(Control<QPlainTextEdit>(w, "TraceField")->toPlainText(), QString());
}

TEST_F(TraceWindowTest, SecondReportGoesIntoTheOpenWindow) {
  TraceWindow *first = TraceWindow::Instance();
  first->ShowError(QStringLiteral("one"), QStringLiteral("Location P/C"));
  // The second report into the open window adds only two lines, making seven, the last being the
  // trace line, and no second header.
  TraceWindow::Instance()->ShowError(QStringLiteral("two"), QStringLiteral("Location XD/EX"));
  EXPECT_EQ(TraceWindow::Instance(), first);
  EXPECT_EQ(lines.count(QStringLiteral("Wexmark crashed")), 1);
  EXPECT_EQ(lines.size(), 7);
  EXPECT_EQ(lines.last(), QStringLiteral("Wexmark crashed : Trace "));
  EXPECT_EQ(Control<QLabel>(first, "ReasonField")->text(), QStringLiteral("two"));
  EXPECT_EQ(Control<QLabel>(first, "ExplanationField")->text(), QStringLiteral("Location XD/EX"));

  // After the window was closed a report opens a new one and logs the first line again.
  QPointer<TraceWindow> closed = first;
  first->close();
  // Runs the deferred delete the close scheduled, so the QPointer turns null.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(closed.isNull());
  TraceWindow::Instance()->ShowError(QStringLiteral("three"), QString());
  // A new window logs the header again, so it appears twice in all.
  EXPECT_EQ(lines.count(QStringLiteral("Wexmark crashed")), 2);
}

TEST_F(TraceWindowTest, ControlsAndResizing) {
  TraceWindow *w = TraceWindow::Instance();
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Major Problem"));
  // The designed size is also the minimum; the resize to 100 x 100 below snaps back to 608 x 305.
  EXPECT_EQ(w->minimumSize(), QSize(608, 305));
  EXPECT_EQ(w->size(), QSize(608, 305));
  struct Row {
    const char *name;
    const char *text;
  } rows[] = {{"StaticText1", "Reason"},
              {"ReasonField", "-"},
              {"StaticText5", "Explanation"},
              {"ExplanationField", "-"},
              {"StaticText2", "Technical Details"}};
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_NE(Control<QLabel>(w, row.name), nullptr);
    EXPECT_EQ(Control<QLabel>(w, row.name)->text(), QString::fromLatin1(row.text));
  }
  auto *request = Control<QPushButton>(w, "PrepareButton");
  auto *quit = Control<QPushButton>(w, "PushButton1");
  ASSERT_TRUE(request && quit);
  EXPECT_EQ(request->text(), QStringLiteral("Request Support"));
  EXPECT_EQ(quit->text(), QStringLiteral("Quit"));
  EXPECT_TRUE(request->isDefault());
  EXPECT_EQ(request->geometry(), QRect(437, 265, 152, 20));

  w->show();
  w->resize(708, 355);
  // The window grew by (100, 50) and both buttons moved by exactly that, keeping their distance
  // from the lower right corner; the caption stays put.
  EXPECT_EQ(request->geometry(), QRect(537, 315, 152, 20));
  EXPECT_EQ(quit->geometry(), QRect(456, 315, 69, 20));
  EXPECT_EQ(Control<QPlainTextEdit>(w, "TraceField")->geometry(), QRect(138, 94, 551, 198));
  EXPECT_EQ(Control<QLabel>(w, "StaticText1")->geometry(), QRect(20, 14, 100, 20));
  w->resize(100, 100);
  EXPECT_EQ(w->size(), QSize(608, 305));
}

TEST_F(TraceWindowTest, SupportMailCarriesTheTextsIntact) {
  TraceWindow *w = TraceWindow::Instance();
  const QString reason = QStringLiteral("<b>A&B=C</b> #1 100% ok?");
  const QString explanation = QStringLiteral("Location XD/EX\nsecond line + more");
  w->ShowError(reason, explanation);
  Control<QPushButton>(w, "PrepareButton")->click();
  ASSERT_EQ(catcher.urls.size(), 1);
  const QUrl url = catcher.urls.first();
  EXPECT_EQ(url.scheme(), QStringLiteral("mailto"));
  EXPECT_EQ(url.path(), TraceWindow::SupportAddress());

  QHash<QString, QString> fields;
  // The query is split by hand and each value decoded, so an unencoded & or = inside a text would
  // make extra or broken fields.
  for (const QString &pair : url.query(QUrl::FullyEncoded).split(QLatin1Char('&'))) {
    const qsizetype eq = pair.indexOf(QLatin1Char('='));
    ASSERT_GT(eq, 0) << pair.toStdString();
    fields.insert(pair.left(eq), QUrl::fromPercentEncoding(pair.mid(eq + 1).toLatin1()));
  }
  // Exactly two fields: the reason's "A&B=C" must be encoded rather than split into new fields.
  EXPECT_EQ(fields.size(), 2);
  EXPECT_EQ(fields.value(QStringLiteral("subject")), QStringLiteral("Bug Email"));
  // Every line end of the mail, also one inside a text, travels as CR LF.
  const QString explanationLines = QString(explanation).replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  // The body starts with a space and CR LF; each field takes one line and the empty trace still
  // ends with CR LF.
  EXPECT_EQ(fields.value(QStringLiteral("body")), QStringLiteral(" \r\nReason : ") + reason +
                                                      QStringLiteral("\r\nExplanation : ") + explanationLines +
                                                      QStringLiteral("\r\nTrace : \r\n"));
  // Plain text, so the markup in the reason is shown as characters rather than rendered.
  EXPECT_EQ(Control<QLabel>(w, "ReasonField")->textFormat(), Qt::PlainText);
  // The window stays as it was and can prepare the mail again.
  EXPECT_TRUE(w->isVisible());
  // Return presses the default Request Support button again, opening a second mail.
  QTest::keyClick(w, Qt::Key_Return);
  EXPECT_EQ(catcher.urls.size(), 2);
}

TEST_F(TraceWindowTest, EscapeQuitsWithCodeZero) {
  TraceWindow *w = TraceWindow::Instance();
  w->ShowError(QStringLiteral("x"), QString());
  // The key press is posted to run only once the event loop has started.
  QTimer::singleShot(0, w, [w] { QTest::keyClick(w, Qt::Key_Escape); });
  // A fallback exit with 99 after 5 s keeps the test from hanging, and it fails the check for 0.
  QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(99); });
  EXPECT_EQ(RunEventLoop(), 0);
}

TEST_F(TraceWindowTest, CtrlWClosesTheWindowWithoutQuitting) {
  QPointer<TraceWindow> w = TraceWindow::Instance();
  w->ShowError(QStringLiteral("x"), QString());
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  QTest::keyClick(w, Qt::Key_W, Qt::ControlModifier);
  // Ctrl+W deletes the window without ending the event loop.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(w.isNull());
}

TEST_F(TraceWindowTest, ProblemReportsOfHeadlessCodeShowInTheWindow) {
  // With the handler in place, reports from code without a window open the trace window; the
  // location gets the "Location " prefix in field and log.
  TraceWindow::InstallProblemReportHandler();
  QXProblemReport::ReportLocation(QStringLiteral("The application failed to request new memory from your system."),
                                  QStringLiteral("XD/EX"));
  TraceWindow *w = TraceWindow::Instance();
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(Control<QLabel>(w, "ExplanationField")->text(), QStringLiteral("Location XD/EX"));
  EXPECT_TRUE(lines.contains(QStringLiteral("Wexmark crashed : Explanation Location XD/EX")));
}

} // namespace
