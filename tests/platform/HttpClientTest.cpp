#include "platform/HttpClient.h"

#include "tests/support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

namespace {

using Mode = LoopbackHttpServer::Reply::Mode;

/// Waits for the client's one outcome; the reply, or the error code in `error`.
struct Outcome {
  bool replied = false;
  HttpReply reply;
  int error = 0;
};

Outcome Await(HttpClient &client) {
  QSignalSpy replied(&client, &HttpClient::replied);
  QSignalSpy failed(&client, &HttpClient::failed);
  Outcome outcome;
  if (!QTest::qWaitFor([&] { return !replied.isEmpty() || !failed.isEmpty(); }, 5000)) {
    ADD_FAILURE() << "no outcome";
    return outcome;
  }
  EXPECT_EQ(replied.size() + failed.size(), 1) << "exactly one outcome per request";
  if (!replied.isEmpty()) {
    outcome.replied = true;
    outcome.reply = replied.first().first().value<HttpReply>();
  } else {
    outcome.error = failed.first().first().toInt();
  }
  return outcome;
}

TEST(HttpClientTest, RepliesOfAnyStatusArriveWholeAndFailuresAsCodes) {
  LoopbackHttpServer server;
  server.setReply("/ok", LoopbackHttpServer::respond(200, "hello\r\nworld"));
  server.setReply("/error", LoopbackHttpServer::respond(500, "<html>oops</html>", "text/html"));
  server.setReply("/early", LoopbackHttpServer::misbehave(Mode::CloseEarly, "<?xml vers"));
  server.setReply("/atonce", LoopbackHttpServer::misbehave(Mode::CloseAtOnce));
  server.setReply("/silent", LoopbackHttpServer::misbehave(Mode::Silent));

  struct Row {
    const char *path;
    bool replied;
    int status;
    QByteArray body;
    int error;
  } rows[] = {
      {"/ok", true, 200, "hello\r\nworld", 0},
      {"/missing", true, 404, "<html>Not Found</html>", 0}, // an HTTP status is a reply, not a failure
      {"/error", true, 500, "<html>oops</html>", 0},
      {"/early", false, 0, {}, HttpClient::kConnectionClosed},
      {"/atonce", false, 0, {}, HttpClient::kConnectionClosed},
      {"/silent", false, 0, {}, HttpClient::kTimedOut},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.path);
    HttpClient client;
    client.setIdleTimeout(300);
    client.get(server.url(QString::fromLatin1(row.path)));
    EXPECT_TRUE(client.isBusy());
    const Outcome outcome = Await(client);
    EXPECT_FALSE(client.isBusy());
    EXPECT_EQ(outcome.replied, row.replied);
    if (row.replied) {
      EXPECT_EQ(outcome.reply.status, row.status);
      EXPECT_EQ(outcome.reply.body, row.body);
    } else {
      EXPECT_EQ(outcome.error, row.error);
    }
  }
  ASSERT_FALSE(server.requests().isEmpty());
  EXPECT_EQ(server.requests().first().method, QByteArray("GET"));
  EXPECT_EQ(server.requests().first().path, QByteArray("/ok"));
}

TEST(HttpClientTest, SilenceEndsAfterTheIdleTimeOutAndProgressRestartsIt) {
  LoopbackHttpServer server;
  server.setReply("/silent", LoopbackHttpServer::misbehave(Mode::Silent));
  HttpClient client;
  client.setIdleTimeout(400);
  QElapsedTimer clock;
  clock.start();
  client.get(server.url(QStringLiteral("/silent")));
  EXPECT_EQ(Await(client).error, HttpClient::kTimedOut);
  EXPECT_GE(clock.elapsed(), 350);
  EXPECT_LT(clock.elapsed(), 4000);

  // Eight bytes 100 ms apart take longer than the time-out, but each one is progress.
  server.setReply("/slow", LoopbackHttpServer::misbehave(Mode::Trickle, "12345678"));
  client.setIdleTimeout(300);
  client.get(server.url(QStringLiteral("/slow")));
  const Outcome outcome = Await(client);
  EXPECT_TRUE(outcome.replied);
  EXPECT_EQ(outcome.reply.body, QByteArray("12345678"));
}

TEST(HttpClientTest, RefusedConnectionAndOversizedReplyFail) {
  quint16 closedPort = 0;
  {
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    closedPort = probe.serverPort();
  }
  HttpClient refused;
  refused.get(QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(closedPort)));
  EXPECT_EQ(Await(refused).error, HttpClient::kConnectionClosed);

  LoopbackHttpServer server;
  server.setReply("/big", LoopbackHttpServer::respond(200, QByteArray(5000, 'x')));
  server.setReply("/small", LoopbackHttpServer::respond(200, QByteArray(1000, 'x')));
  HttpClient client;
  client.setMaxReplySize(1000);
  client.get(server.url(QStringLiteral("/big")));
  EXPECT_EQ(Await(client).error, HttpClient::kReplyTooLarge);
  client.get(server.url(QStringLiteral("/small")));
  const Outcome atCap = Await(client);
  EXPECT_TRUE(atCap.replied);
  EXPECT_EQ(atCap.reply.body.size(), 1000);
}

TEST(HttpClientTest, EndlessRepliesEndAtTheSizeCapOrTheDeadline) {
  LoopbackHttpServer server;
  server.setReply("/stream", LoopbackHttpServer::misbehave(Mode::Stream));
  server.setReply("/drip", LoopbackHttpServer::misbehave(Mode::Drip));
  server.setReply("/drip-head", LoopbackHttpServer::misbehave(Mode::DripHead));
  server.setReply("/missing-page", LoopbackHttpServer::respond(404, QByteArray(5000, 'x')));

  struct Row {
    const char *path;
    bool statusOnly;
    bool replied;
    int status;
    int error;
  } rows[] = {
      {"/stream", false, false, 0, HttpClient::kReplyTooLarge}, // no length announced: the cap counts what arrives
      {"/stream", true, true, 200, 0},                          // the status alone ends the request
      {"/missing-page", true, true, 404, 0},
      {"/drip", false, false, 0, HttpClient::kTimedOut}, // each byte is progress, but the deadline holds
      {"/drip", true, true, 200, 0},
      {"/drip-head", true, false, 0, HttpClient::kTimedOut},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(std::string(row.path) + (row.statusOnly ? " status only" : ""));
    const qint64 sentBefore = server.endlessBytesSent();
    HttpClient client;
    client.setIdleTimeout(2000);
    client.setDeadline(700);
    client.setStatusOnly(row.statusOnly);
    QElapsedTimer clock;
    clock.start();
    client.get(server.url(QString::fromLatin1(row.path)));
    const Outcome outcome = Await(client);
    EXPECT_LT(clock.elapsed(), 1900) << "ended by the deadline at the latest, not by the idle time-out";
    EXPECT_EQ(outcome.replied, row.replied);
    if (row.replied) {
      EXPECT_EQ(outcome.reply.status, row.status);
      EXPECT_TRUE(outcome.reply.body.isEmpty());
    } else {
      EXPECT_EQ(outcome.error, row.error);
    }
    // The server sees the client let go long before an endless reply reaches its own bounds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.endlessRepliesEnded(); }, 5000));
    EXPECT_LT(server.endlessBytesSent() - sentBefore, 64 * 1024 * 1024);
  }
}

TEST(HttpClientTest, PostCarriesBodyAndContentType) {
  LoopbackHttpServer server;
  server.setReply("/emu.php", LoopbackHttpServer::respond(200, "ok"));
  HttpClient client;
  client.post(server.url(QStringLiteral("/emu.php")), "a=1&b=two+words", "application/x-www-form-urlencoded");
  const Outcome outcome = Await(client);
  EXPECT_TRUE(outcome.replied);
  ASSERT_EQ(server.requests().size(), 1);
  const LoopbackHttpServer::Request &request = server.requests().first();
  EXPECT_EQ(request.method, QByteArray("POST"));
  EXPECT_EQ(request.path, QByteArray("/emu.php"));
  EXPECT_EQ(request.headers.value("content-type"), QByteArray("application/x-www-form-urlencoded"));
  EXPECT_EQ(request.body, QByteArray("a=1&b=two+words"));
}

TEST(HttpClientTest, ClosingDropsTheRequestWithoutAnOutcome) {
  LoopbackHttpServer server;
  server.setReply("/silent", LoopbackHttpServer::misbehave(Mode::Silent));
  HttpClient client;
  client.setIdleTimeout(100);
  QSignalSpy replied(&client, &HttpClient::replied);
  QSignalSpy failed(&client, &HttpClient::failed);
  client.get(server.url(QStringLiteral("/silent")));
  client.close();
  EXPECT_FALSE(client.isBusy());
  EXPECT_FALSE(failed.wait(400));
  EXPECT_TRUE(replied.isEmpty());
}

TEST(HttpClientTest, NetworkErrorsMapToSocketCodes) {
  struct Row {
    QNetworkReply::NetworkError error;
    int code;
  } rows[] = {
      {QNetworkReply::RemoteHostClosedError, 102},   {QNetworkReply::ConnectionRefusedError, 102},
      {QNetworkReply::HostNotFoundError, 103},       {QNetworkReply::TimeoutError, -1},
      {QNetworkReply::SslHandshakeFailedError, 100},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(int(row.error));
    EXPECT_EQ(HttpClient::errorCodeFor(row.error), row.code);
  }
}

} // namespace
