// The libcurl FTP connection against a real FTP server on loopback.
#include "platform/CurlFtpConnection.h"

#include "tests/support/FtpTestServer.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitUntil.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <curl/curl.h>

#include <optional>

namespace {

class CurlFtpConnectionTest : public ::testing::Test {
protected:
  void TearDown() override {
    CurlFtpConnection::SetTimeouts({});
    CurlFtpConnection::SetCertificateAuthorities(QString());
  }

  // Opens the served folder and waits for the outcome.
  int open(CurlFtpConnection &connection, const QString &url) {
    std::optional<int> code;
    connection.Open(url.toUtf8(), [&](int c) { code = c; });
    EXPECT_TRUE(WaitUntil([&] { return code.has_value(); }));
    return code.value_or(-1);
  }

  TempDir served;
  TempDir local;
};

TEST_F(CurlFtpConnectionTest, ListsRawNamesAndReportsQueued) {
  served.write(QStringLiteral("access.log"), "x");
  served.write(QStringLiteral(".hidden"), "x");
  FtpTestServer server(served.path());
  ASSERT_TRUE(server.isRunning()) << server.error().toStdString();

  CurlFtpConnection connection;
  std::optional<int> code;
  connection.Open(server.url().toUtf8(), [&](int c) { code = c; });
  // The report never comes inside the call.
  EXPECT_FALSE(code.has_value());
  EXPECT_TRUE(connection.IsBusy());
  ASSERT_TRUE(WaitUntil([&] { return code.has_value(); }));
  EXPECT_EQ(*code, CURLE_OK);
  EXPECT_FALSE(connection.IsBusy());

  std::optional<QList<QByteArray>> names;
  connection.ListNames([&](int c, const QList<QByteArray> &n) {
    EXPECT_EQ(c, CURLE_OK);
    names = n;
  });
  ASSERT_TRUE(WaitUntil([&] { return names.has_value(); }));
  QList<QByteArray> sorted = *names;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (QList<QByteArray>{".hidden", "access.log"}));
}

TEST_F(CurlFtpConnectionTest, AnEndlessListingFailsAtItsCapsAndATrickledOneAtTheDeadline) {
  using Listing = FtpTestServer::EndlessListing;
  const struct {
    const char *why;
    Listing listing;
    int code;
  } cases[] = {
      {"as many names as allowed", {Listing::kFull, 8, int(CurlFtpConnection::kMaxListingNames)}, CURLE_OK},
      // Each cap on its own: more names than allowed in fewer bytes, and the other way round.
      {"many short names", {Listing::kFull, 8, 200000}, CURLE_FILESIZE_EXCEEDED},
      {"fewer long names", {Listing::kFull, 200, 30000}, CURLE_FILESIZE_EXCEEDED},
      {"endless", {Listing::kFull, 20}, CURLE_FILESIZE_EXCEEDED},
      {"trickled", {Listing::kTrickle}, CURLE_OPERATION_TIMEDOUT},
  };
  // A trickle is never a stall; only the whole step's limit ends it.
  CurlFtpConnection::SetTimeouts({/*connect=*/5, /*stall=*/60, /*reply=*/5, /*total=*/2});
  for (const auto &c : cases) {
    SCOPED_TRACE(c.why);
    FtpTestServer server(served.path(), c.listing);
    ASSERT_TRUE(server.isRunning()) << server.error().toStdString();
    CurlFtpConnection connection;
    ASSERT_EQ(open(connection, server.url()), CURLE_OK);
    std::optional<int> code;
    QList<QByteArray> names{"stale"};
    QElapsedTimer timer;
    timer.start();
    connection.ListNames([&](int c, const QList<QByteArray> &n) {
      code = c;
      names = n;
    });
    ASSERT_TRUE(WaitUntil([&] { return code.has_value(); }, 30000));
    EXPECT_EQ(*code, c.code);
    EXPECT_EQ(names.size(), c.code == CURLE_OK ? c.listing.names : 0);
    EXPECT_LT(timer.elapsed(), 15000);
  }
}

TEST_F(CurlFtpConnectionTest, DestroyingDuringAThrottledFetchAbortsAtOnceAndRemovesTheFile) {
  served.write(QStringLiteral("big access.log"), QByteArray(4 * 1024 * 1024, 'a'));
  FtpTestServer server(served.path(), /*bytesPerSecond=*/64 * 1024);
  ASSERT_TRUE(server.isRunning()) << server.error().toStdString();
  const QString target = local.write(QStringLiteral("copy"), QByteArray());

  auto connection = std::make_unique<CurlFtpConnection>();
  ASSERT_EQ(open(*connection, server.url()), CURLE_OK);
  bool reported = false;
  connection->Fetch("big access.log", target, [&](int) { reported = true; });
  ASSERT_TRUE(WaitUntil([&] { return QFile(target).size() > 0; })) << "the transfer never started";

  QElapsedTimer timer;
  timer.start();
  connection.reset();
  EXPECT_LT(timer.elapsed(), 3000);
  QCoreApplication::processEvents();
  EXPECT_FALSE(reported);
  EXPECT_FALSE(QFile::exists(target));
}

TEST_F(CurlFtpConnectionTest, AStalledTransferTimesOutAndRemovesItsFile) {
  served.write(QStringLiteral("slow access.log"), QByteArray(512 * 1024, 'b'));
  FtpTestServer server(served.path(), FtpTestServer::kStall);
  ASSERT_TRUE(server.isRunning()) << server.error().toStdString();
  CurlFtpConnection::SetTimeouts({/*connect=*/5, /*stall=*/1, /*reply=*/5});
  const QString target = local.write(QStringLiteral("copy"), QByteArray());

  CurlFtpConnection connection;
  ASSERT_EQ(open(connection, server.url()), CURLE_OK);
  std::optional<int> code;
  connection.Fetch("slow access.log", target, [&](int c) { code = c; });
  ASSERT_TRUE(WaitUntil([&] { return code.has_value(); }, 15000));
  EXPECT_EQ(*code, CURLE_OPERATION_TIMEDOUT);
  EXPECT_FALSE(QFile::exists(target));
}

TEST_F(CurlFtpConnectionTest, AnFtpsAddressWorksOverTlsWithTheServerChecked) {
  const QByteArray log("secret log\r\n\0\xff", 14);
  served.write(QStringLiteral("access.log"), log);
  const QString certificate = local.file(QStringLiteral("server.pem"));
  FtpTestServer server(served.path(), 0, certificate);
  ASSERT_TRUE(server.isRunning()) << server.error().toStdString();
  CurlFtpConnection::SetTimeouts({/*connect=*/5, /*stall=*/5, /*reply=*/5});

  {
    // A certificate nothing vouches for is refused.
    CurlFtpConnection connection;
    EXPECT_EQ(open(connection, server.url()), CURLE_PEER_FAILED_VERIFICATION);
  }
  CurlFtpConnection::SetCertificateAuthorities(certificate);
  CurlFtpConnection connection;
  ASSERT_EQ(open(connection, server.url()), CURLE_OK);
  const QString target = local.write(QStringLiteral("copy"), QByteArray());
  std::optional<int> code;
  connection.Fetch("access.log", target, [&](int c) { code = c; });
  ASSERT_TRUE(WaitUntil([&] { return code.has_value(); }));
  EXPECT_EQ(*code, CURLE_OK);
  QFile copy(target);
  ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
  EXPECT_EQ(copy.readAll(), log);
}

TEST_F(CurlFtpConnectionTest, AnFtpsAddressIsNeverServedInPlainText) {
  served.write(QStringLiteral("access.log"), "x");
  FtpTestServer server(served.path());
  ASSERT_TRUE(server.isRunning()) << server.error().toStdString();
  CurlFtpConnection::SetTimeouts({/*connect=*/5, /*stall=*/5, /*reply=*/5});

  CurlFtpConnection connection;
  QString url = server.url();
  url.replace(QStringLiteral("ftp://"), QStringLiteral("ftps://"));
  EXPECT_NE(open(connection, url), CURLE_OK);
}

} // namespace
