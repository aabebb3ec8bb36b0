// A log file fetched by FTP lands in the project window that opened the Retrieve Logfiles window.
#include "dialogs/LoadFromIDiskWindow.h"

#include "app/shared/QXFileRef.h"
#include "tests/dialogs/RemoteLogTestSupport.h"
#include "tests/project/ProjectWindowTestSupport.h"
#include "tests/support/FtpTestServer.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace projecttest;

namespace {

const QByteArray kLog = "10.0.0.1 - - [01/Jan/2024:10:00:00 +0000] \"GET /index.html HTTP/1.0\" 200 512\r\n";

class RemoteLogProjectTest : public ProjectWindowTest {
protected:
  void SetUp() override {
    ProjectWindowTest::SetUp();
    served.write(QStringLiteral("access.log"), kLog);
    served.write(QStringLiteral("error.log"), "x\n");
  }
  // Lists the served folder in the remote-log window and copies its access log.
  void fetchAccessLog(const QString &address) {
    // Fails at once when no remote-log window is open, instead of clicking on missing widgets.
    LoadFromIDiskWindow *remote = LoadFromIDiskWindow::Existing();
    ASSERT_NE(remote, nullptr);
    remote->findChild<QLineEdit *>(QStringLiteral("IDiskNameField"))->setText(address);
    QTest::mouseClick(remote->findChild<QPushButton *>(QStringLiteral("ReloadButton")), Qt::LeftButton);
    auto *list = remote->findChild<QListWidget *>(QStringLiteral("IDiskListBox"));
    auto *wheel = remote->findChild<QWidget *>(QStringLiteral("MainProgressBar"));
    // The reload runs while the progress widget is shown; waiting for it to hide keeps the list
    // count from being read before the listing has arrived.
    ASSERT_TRUE(WaitUntil([&] { return wheel->isHidden(); }));
    ASSERT_EQ(list->count(), 1);
    list->item(0)->setSelected(true);
    QTest::mouseClick(remote->findChild<QPushButton *>(QStringLiteral("OpenButton")), Qt::LeftButton);
    // Waits again, this time for the copy that Open started, so the caller checks the project only
    // after the file has landed.
    ASSERT_TRUE(WaitUntil([&] { return wheel->isHidden(); }));
  }

  TempDir temp;
  TempDir served;

private:
  // Declared after temp, so temp's path exists when this is built; it is destroyed before temp,
  // which puts TMPDIR back first.
  remotelog::TemporaryFolderOverride myTemp{temp.path()};
};

TEST_F(RemoteLogProjectTest, TheFetchedFileLandsInTheLogListOfTheWindowThatAskedLast) {
  FtpTestServer server(served.path());
  ASSERT_TRUE(server.isRunning()) << server.error().toStdString();

  // "Add using FTP..." on the Logfiles tab opens the window for this project window.
  QTest::mouseClick(Find<QPushButton>("BevelButton19"), Qt::LeftButton);
  LoadFromIDiskWindow *remote = LoadFromIDiskWindow::Existing();
  ASSERT_NE(remote, nullptr);
  EXPECT_TRUE(remote->isVisible());
  fetchAccessLog(server.url());

  const auto *list = Find<ProjectListBox>("LogFilesListBox");
  ASSERT_EQ(list->topLevelItemCount(), 1);
  // The log entry ends with "-access.log", so the local copy gets a prefix before the remote name.
  EXPECT_TRUE(list->topLevelItem(0)->text(0).endsWith(QStringLiteral("-access.log")));
  ASSERT_EQ(Analyser().GetLogFileList().size(), 1u);
  const QString path = Analyser().GetLogFileList()[0]->Path();
  EXPECT_TRUE(path.startsWith(temp.path() + QLatin1Char('/')));
  QFile fetched(path);
  ASSERT_TRUE(fetched.open(QIODevice::ReadOnly));
  EXPECT_EQ(fetched.readAll(), kLog);
  EXPECT_TRUE(Find<QPushButton>("RunAnalysisButton")->isEnabled());

  // "Add Log-File using FTP..." in a second project window retargets the one remote-log window.
  QPointer<wProjectWindow> first = window;
  // From here on `window` is the second project window; `first` is a QPointer, so it becomes null
  // if that window is deleted.
  window = new wProjectWindow();
  ASSERT_TRUE(CommandRegistry::instance().dispatch(QStringLiteral("FileFTPAccess"), -1, window));
  EXPECT_EQ(LoadFromIDiskWindow::Existing(), remote);
  fetchAccessLog(server.url());
  // Each window ends with one log: the second fetch went only to the window that asked last, and
  // the first window keeps its earlier file.
  EXPECT_EQ(Find<ProjectListBox>("LogFilesListBox")->topLevelItemCount(), 1);
  EXPECT_EQ(first->myAnalyser->GetLogFileList().size(), 1u);
  EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
}

} // namespace
