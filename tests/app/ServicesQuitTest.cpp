// The update and feedback windows hold up a quit only while their network work runs, and that
// work always ends, also against a server that never answers.
#include "app/App.h"

#include "app/shared/QXMessageBox.h"
#include "platform/CommandRegistry.h"
#include "platform/SysLog.h"
#include "services/CheckVersionWindow.h"
#include "services/MacPADVersionCheckSocket.h"
#include "services/QXFormPost.h"
#include "services/SendFeedback.h"
#include "tests/support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

TEST(ServicesQuitTest, BusyWindowsRefuseTheQuitUntilASilentServerTimesOut) {
  SysLog::setSinkForTesting([](int, const QString &) {});
  LoopbackHttpServer server;
  // Both the version plist and the feedback post get a reply that never answers, so each request
  // can only end through its own timeout.
  const LoopbackHttpServer::Reply silent = LoopbackHttpServer::misbehave(LoopbackHttpServer::Reply::Mode::Silent);
  server.setReply("/downloads/PlovarMac.plist", silent);
  server.setReply("/emu.php", silent);
  // The app's server base points at the loopback server; the variable is cleared at the end of the
  // test.
  qputenv("PLOVARMAC_SERVER_URL", server.baseUrl().toUtf8());
  // Form posts give up after 300 ms instead of waiting on the silent server; 0 is set back at the
  // end.
  QXFormPost::SetTimeoutMs(300);
  QStringList boxes;
  // Every message box is answered with 0 and its text collected; a box appearing is how the test
  // sees that the feedback post has ended.
  QXMessageBox::SetHandler([&boxes](const QXMessageBox::Request &request) {
    boxes << request.text;
    return 0;
  });
  {
    App app;
    QSignalSpy quit(&app, &App::quitRequested);
    CommandRegistry &commands = CommandRegistry::instance();

    ASSERT_TRUE(commands.dispatch(QStringLiteral("AppleUpdateCheck"), -1, nullptr));
    QPointer<CheckVersionWindow> update = CheckVersionWindow::Instance();
    ASSERT_TRUE(update->isVisible());
    // The version socket also times out after 300 ms, so the check ends well inside the 5 s wait.
    update->findChild<MacPADVersionCheckSocket *>(QStringLiteral("versionSocket"))->SetTimeout(300);
    update->findChild<QPushButton *>(QStringLiteral("CheckButton"))->click();
    // A quit while the check is running must be refused and must leave the update window open.
    app.Quit(0);
    EXPECT_EQ(quit.count(), 0);
    EXPECT_TRUE(update && update->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !update->IsChecking(); }, 5000));

    ASSERT_TRUE(commands.dispatch(QStringLiteral("HelpSendFeedback"), -1, nullptr));
    QPointer<SendFeedback> feedback = SendFeedback::Instance();
    ASSERT_TRUE(feedback->isVisible());
    feedback->findChild<QPushButton *>(QStringLiteral("PushButton1"))->click();
    app.Quit(0);
    EXPECT_EQ(quit.count(), 0);
    EXPECT_TRUE(feedback && feedback->isVisible());
    // Waits for the first message box, the sign that the silent post has timed out.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.isEmpty(); }, 5000));

    // With both windows idle the quit goes through once, and after one turn of the event loop both
    // windows have been deleted.
    app.Quit(0);
    EXPECT_EQ(quit.count(), 1);
    QTest::qWait(0);
    EXPECT_TRUE(update.isNull());
    EXPECT_TRUE(feedback.isNull());
  }
  QXMessageBox::SetHandler({});
  QXFormPost::SetTimeoutMs(0);
  qunsetenv("PLOVARMAC_SERVER_URL");
  SysLog::setSinkForTesting({});
}
