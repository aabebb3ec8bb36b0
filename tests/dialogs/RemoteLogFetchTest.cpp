// Fetching access logs through the Retrieve Logfiles window from a real FTP server on loopback.
#include "dialogs/LoadFromIDiskWindow.h"

#include "app/shared/QXFileRef.h"
#include "dialogs/QXWebDAV.h"
#include "platform/CurlFtpConnection.h"
#include "tests/dialogs/RemoteLogTestSupport.h"
#include "tests/support/FtpTestServer.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>

#include <zlib.h>

using namespace remotelog;

namespace {

// Every byte value, line ends and NUL among them, over several transfer blocks.
QByteArray binaryLog() {
  // 300 KiB in which byte i is (i * 7) & 0xFF. Because 7 is odd, each run of 256 bytes holds every
  // value once.
  QByteArray bytes;
  for (int i = 0; i < 300 * 1024; ++i)
    bytes.append(char((i * 7) & 0xFF));
  // The length 71 is passed explicitly because the literal contains a NUL that would otherwise end
  // it.
  return bytes.prepend("127.0.0.1 - - [01/Jan/2024:00:00:00 +0000] \"GET / HTTP/1.0\" 200 1\r\n\n\r\0\xff", 71);
}

class RemoteLogFetchTest : public ::testing::Test {
protected:
  // Short limits for the whole suite: connect, stall and reply. TearDownTestSuite returns to the
  // defaults.
  static constexpr CurlFtpConnection::Timeouts kShortTimeouts{/*connect=*/5, /*stall=*/5, /*reply=*/5};
  static void SetUpTestSuite() { CurlFtpConnection::SetTimeouts(kShortTimeouts); }
  static void TearDownTestSuite() { CurlFtpConnection::SetTimeouts({}); }
  // A test may shorten them further.
  void TearDown() override { CurlFtpConnection::SetTimeouts(kShortTimeouts); }

  // The served folder mixes names the listing must offer with names it must drop. error.log and
  // the dot-led name are left out, while the folder old_access.log.d is offered, as the expected
  // rows show.
  void SetUp() override {
    served.write(QStringLiteral("access.log"), binaryLog());
    served.write(QStringLiteral("site-access.log.gz"), TestFiles::Gzip(binaryLog(), Z_BEST_COMPRESSION));
    served.write(QStringLiteral("ACCESS.LOG.1"), "upper\n");
    served.write(QStringLiteral("error.log"), "error\n");
    served.write(QStringLiteral("a, b access.log"), "comma\n");
    served.write(QStringLiteral("x;touch pwned access.log"), "semicolon\n");
    served.write(QStringLiteral(".hidden_access.log"), "hidden\n");
    QDir(served.path()).mkpath(QStringLiteral("old_access.log.d"));
    served.write(QStringLiteral("old_access.log.d/inner"), "inner\n");
  }

  LoadFromIDiskWindow *open() {
    // The window comes from Instance, and SetProjectWindow sends each copied file to receiver,
    // whose files list the tests read.
    window = LoadFromIDiskWindow::Instance();
    window->SetProjectWindow(&receiver);
    window->show();
    return window;
  }
  template <class T> T *child(const char *name) { return window->findChild<T *>(QLatin1String(name)); }
  QListWidget *list() { return child<QListWidget>("IDiskListBox"); }
  // The progress bar is hidden whenever no transfer runs, so its hidden state serves as the idle
  // signal.
  bool idle() { return child<QWidget>("MainProgressBar")->isHidden(); }

  void connectTo(const QString &address) {
    child<QLineEdit>("IDiskNameField")->setText(address);
    // Reload connects to the typed address and fills the list; the wait covers the whole round
    // trip.
    QTest::mouseClick(child<QPushButton>("ReloadButton"), Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([&] { return idle(); }));
  }
  QStringList rows() {
    QStringList texts;
    for (int i = 0; i < list()->count(); ++i)
      texts << list()->item(i)->text();
    return texts;
  }
  void copy(const QString &name) {
    // Exactly one item must carry the name. The selection is cleared first, so Open copies only
    // that file.
    const QList<QListWidgetItem *> found = list()->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << name.toStdString();
    list()->clearSelection();
    found[0]->setSelected(true);
    QTest::mouseClick(child<QPushButton>("OpenButton"), Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([&] { return idle(); }));
  }

  TempDir served;
  WindowEnvironment env;
  LogfileReceiver receiver;
  LoadFromIDiskWindow *window = nullptr;
};

TEST_F(RemoteLogFetchTest, ListsTheAccessLogsAndCopiesThemByteForByte) {
  FtpTestServer server(served.path());
  ASSERT_TRUE(server.isRunning()) << server.error().toStdString();
  open();
  connectTo(server.url());
  // The folder old_access.log.d is offered alongside the files, and all rows come in byte order.
  EXPECT_EQ(rows(), (QStringList{QStringLiteral("ACCESS.LOG.1"), QStringLiteral("a, b access.log"),
                                 QStringLiteral("access.log"), QStringLiteral("old_access.log.d"),
                                 QStringLiteral("site-access.log.gz"), QStringLiteral("x;touch pwned access.log")}));
  EXPECT_TRUE(env.boxes.isEmpty()) << env.boxes.join(QLatin1Char('|')).toStdString();

  for (const QString &name : {QStringLiteral("access.log"), QStringLiteral("site-access.log.gz"),
                              QStringLiteral("x;touch pwned access.log"), QStringLiteral("a, b access.log")}) {
    SCOPED_TRACE(name.toStdString());
    receiver.files.clear();
    copy(name);
    ASSERT_EQ(receiver.files.size(), 1);
    const QString path = receiver.files[0]->Path();
    // The local copy's name ends in "-" plus the remote name, whatever comes before it.
    EXPECT_TRUE(path.endsWith(QLatin1Char('-') + name));
    QFile local(path), remote(served.file(name));
    ASSERT_TRUE(local.open(QIODevice::ReadOnly));
    ASSERT_TRUE(remote.open(QIODevice::ReadOnly));
    // Compares every byte, so line ends, NULs and the gzip data must come through unchanged.
    EXPECT_TRUE(local.readAll() == remote.readAll());
    QFile::remove(path);
  }
  EXPECT_TRUE(env.boxes.isEmpty()) << env.boxes.join(QLatin1Char('|')).toStdString();

  // The ";" in a name never reached a shell.
  for (const QString &folder : {served.path(), env.temp.path(), QDir::currentPath()}) {
    // Searches the served folder, the temp folder and the working folder recursively, hidden
    // entries included.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
      EXPECT_NE(it.next().section(QLatin1Char('/'), -1), QStringLiteral("pwned")) << it.filePath().toStdString();
  }
}

TEST_F(RemoteLogFetchTest, EachFailureShowsOneBoxNamingItsStep) {
  FtpTestServer server(served.path());
  ASSERT_TRUE(server.isRunning()) << server.error().toStdString();
  QTcpServer probe;
  ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
  // Listening and then closing yields a port that was just free, so a connection to it is refused.
  const QString closedPort = QStringLiteral("ftp://u:p@127.0.0.1:%1/").arg(probe.serverPort());
  probe.close();

  const struct {
    const char *why;
    QString address;
    QString copied;         // empty: the failure is in "Connect"
    QString removeOnServer; // removed after the listing
    // Connect failures end with the mount code: 67 for a refused login and 7 for a closed port.
    // Copy failures end with the CPF box, and no box may show the password.
    QString box;
  } cases[] = {
      {"wrong password", server.url(QString(), QStringLiteral("wrong")), QString(), QString(),
       QStringLiteral("[ MO:67]")},
      {"closed port", closedPort, QString(), QString(), QStringLiteral("[ MO:7]")},
      {"a file that vanished", server.url(), QStringLiteral("ACCESS.LOG.1"), QStringLiteral("ACCESS.LOG.1"),
       QStringLiteral("General system related error found.[ CPF:78]")},
      {"a folder", server.url(), QStringLiteral("old_access.log.d"), QString(),
       QStringLiteral("General system related error found.[ CPF:78]")},
  };
  open();
  for (const auto &c : cases) {
    SCOPED_TRACE(c.why);
    env.boxes.clear();
    connectTo(c.address);
    // For copy cases the connect must be silent. The file is removed after the listing, so it is
    // still offered but gone when fetched.
    if (!c.copied.isEmpty()) {
      ASSERT_TRUE(env.boxes.isEmpty());
      if (!c.removeOnServer.isEmpty()) {
        ASSERT_TRUE(QFile::remove(served.file(c.removeOnServer)));
      }
      copy(c.copied);
    } else {
      EXPECT_EQ(list()->count(), 0);
      EXPECT_FALSE(list()->isEnabled());
    }
    ASSERT_EQ(env.boxes.size(), 1) << env.boxes.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(env.boxes[0].endsWith(c.box)) << env.boxes[0].toStdString();
    EXPECT_FALSE(env.boxes[0].contains(FtpTestServer::password()));
    EXPECT_TRUE(receiver.files.isEmpty());
    // No temporary file may be left behind after any failure.
    EXPECT_EQ(env.temporaryFiles(), QStringList());
  }
}

TEST_F(RemoteLogFetchTest, AnOverlongListingShowsTheListingBox) {
  using Listing = FtpTestServer::EndlessListing;
  const struct {
    const char *why;
    Listing listing;
    QString box;
  } cases[] = {
      {"endless", {Listing::kFull, 20}, QStringLiteral("General system related error found.[ LS:63]")},
      {"trickled", {Listing::kTrickle}, QStringLiteral("General system related error found.[ LS:28]")},
  };
  // A 60-second stall limit with a total limit of 2 keeps a trickling listing from ending on the
  // stall limit. TearDown restores the suite's limits afterwards.
  CurlFtpConnection::SetTimeouts({/*connect=*/5, /*stall=*/60, /*reply=*/5, /*total=*/2});
  open();
  for (const auto &c : cases) {
    SCOPED_TRACE(c.why);
    FtpTestServer server(served.path(), c.listing);
    ASSERT_TRUE(server.isRunning()) << server.error().toStdString();
    env.boxes.clear();
    connectTo(server.url());
    EXPECT_EQ(env.boxes, QStringList{c.box});
    EXPECT_EQ(list()->count(), 0);
    EXPECT_FALSE(list()->isEnabled());
    // Reload stays enabled, so the user can try again after a failed listing.
    EXPECT_TRUE(child<QPushButton>("ReloadButton")->isEnabled());
  }
}

TEST_F(RemoteLogFetchTest, ClosingTheWindowCancelsAThrottledTransfer) {
  served.write(QStringLiteral("big-access.log"), QByteArray(8 * 1024 * 1024, 'z'));
  // At 64 KiB per second, 8 MiB takes about 128 seconds, far longer than the test, so the transfer
  // is still running when the window closes.
  FtpTestServer server(served.path(), /*bytesPerSecond=*/64 * 1024);
  ASSERT_TRUE(server.isRunning()) << server.error().toStdString();
  open();
  connectTo(server.url());
  const QList<QListWidgetItem *> found = list()->findItems(QStringLiteral("big-access.log"), Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1);
  found[0]->setSelected(true);
  QTest::mouseClick(child<QPushButton>("OpenButton"), Qt::LeftButton);
  // A temporary file with data in it shows that the transfer has started before the window is
  // closed.
  ASSERT_TRUE(WaitUntil([&] {
    const QStringList files = env.temporaryFiles();
    return files.size() == 1 && QFileInfo(env.temp.file(files[0])).size() > 0;
  })) << "the transfer never started";

  QElapsedTimer timer;
  timer.start();
  window->close();
  // close only schedules the deletion. Sending DeferredDelete runs it now, so the 2000 ms bound
  // measures the cancel itself.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_LT(timer.elapsed(), 2000);
  EXPECT_EQ(LoadFromIDiskWindow::Existing(), nullptr);
  WaitUntil([] { return false; }, 200); // any late report would arrive now
  EXPECT_EQ(env.temporaryFiles(), QStringList());
  EXPECT_TRUE(receiver.files.isEmpty());
  EXPECT_TRUE(env.boxes.isEmpty());
}

} // namespace
