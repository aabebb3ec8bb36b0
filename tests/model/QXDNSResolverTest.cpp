/*
 * Tests the resolver that turns IP addresses into host names by running an external lookup tool
 * and keeping the answers in an SQLite table named map. Here the tool is a shell fixture that
 * appends each run's argument line to a log file named by an environment variable, so the tests
 * count and compare runs from that log. Other tests cover which texts pass as addresses, the tool
 * setting, caching of names but not of failures, a file that is not a database, per-thread
 * connections and the process runner itself.
 */
#include "model/QXDNSResolver.h"

#include "model/QXMessageSink.h"
#include "platform/ProcessRunner.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <cstdlib>
#include <thread>

namespace {
// Keeps every message the resolver reports, for later assertions.
class RecordingSink : public QXMessageSink {
public:
  void ShowMessage(const QString &message) override { messages.append(message); }
  QStringList messages;
};

// The fixture script's folder comes from an environment variable when it is set, and otherwise
// from a path fixed at build time.
QString HostFixture() {
  QString data = qEnvironmentVariable("PLOVAR_TEST_DATA");
  if (data.isEmpty())
    data = QStringLiteral(PLOVAR_MODEL_TEST_DATA);
  return data + QStringLiteral("/host-fixture.sh");
}

/// A temporary folder with the cache file path and the fixture's run log.
class ResolverFixture : public ::testing::Test {
protected:
  void SetUp() override {
    myLog = dir.file(QStringLiteral("runs.log"));
    // The fixture appends to this file, so Runs reads an empty list when no run has happened.
    setenv("HOST_FIXTURE_LOG", myLog.toUtf8().constData(), 1);
  }
  void TearDown() override { unsetenv("HOST_FIXTURE_LOG"); }

  // The tests that count rows find the file here, so the resolver must create the missing "cache"
  // subfolder.
  QString DbPath() const { return dir.file(QStringLiteral("cache/DNSCache.rsd")); }
  /// The argument lines of every run of the fixture so far.
  QStringList Runs() const {
    QFile f(myLog);
    if (!f.open(QIODevice::ReadOnly))
      return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }
  int Rows(const QString &path) const {
    // -1 stands for a file that did not open or has no map table, which keeps it distinct from an
    // empty table.
    int count = -1;
    {
      // The inner block ends this handle before removeDatabase, which Qt otherwise reports as
      // removing a connection that is still in use.
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("inspect"));
      db.setDatabaseName(path);
      if (db.open()) {
        QSqlQuery q(db);
        if (q.exec(QStringLiteral("select count(*) from map")) && q.next())
          count = q.value(0).toInt();
      }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("inspect"));
    return count;
  }

  TempDir dir;
  QString myLog;
};
} // namespace

TEST(QXDNSResolverParts, RecognisesAddressesOnly) {
  const struct {
    const char *text;
    bool ip;
  } rows[] = {{"1.2.3.4", true},
              {"255.255.255.255", true},
              {"256.1.1.1", false},
              {"1.2.3", false},
              {"1.2.3.4.5", false},
              {"1..3.4", false},
              {"1.2.3.4;touch x", false},
              {"$(id)", false},
              {"`id`", false},
              {"-l", false},
              {"-1.2.3.4", false}, // a sign would reach the tool as an option
              {"1.-0.3.4", false},
              {"+1.2.3.4", false},
              {" 1.2.3.4", false},
              {"01.2.3.255", true},
              {"1.2.3.4 5.6.7.8", false},
              {"", false},
              {"::1", true},
              {"::", true},
              {"2001:db8::1", true},
              {"2001:0db8:0000:0000:0000:0000:0000:0001", true},
              {"::ffff:192.0.2.1", true},
              {"2001:db8::1::2", false},
              {"2001:db8:1:2:3:4:5:6:7", false},
              {"12345::1", false},
              {"fe80::1%eth0", false},
              {"www.example.com", false}};
  // Plain dotted quads with parts up to 255 (leading zeros allowed) and IPv6 forms, including "::"
  // and a mapped IPv4, pass; anything with a sign, space, shell character, zone suffix or extra
  // part fails.
  for (const auto &row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(QXDNSResolver::IsIPAddress(row.text), row.ip);
  }
}

TEST(QXDNSResolverParts, HostToolIsASetting) {
  // The environment variable overrides the tool; when it is unset, the bare name "host" is used.
  setenv("PLOVARMAC_HOST_TOOL", "/opt/tools/host", 1);
  EXPECT_EQ(QXDNSResolver::DefaultHostTool(), QStringLiteral("/opt/tools/host"));
  unsetenv("PLOVARMAC_HOST_TOOL");
  EXPECT_EQ(QXDNSResolver::DefaultHostTool(), QStringLiteral("host"));
}

TEST_F(ResolverFixture, RepliesOfTheHostTool) {
  QXDNSResolver resolver(DbPath(), HostFixture());
  // One second bounds the wait on the time-out row.
  resolver.SetTimeoutMs(1000);
  const struct {
    const char *address;
    const char *name;
  } rows[] = {
      {"1.2.3.4", "one.example.com"},
      {"5.6.7.8", "first.example.com"}, // several PTR records: the first name, not the next line
      {"9.9.9.9", ""},                  // NXDOMAIN
      {"10.0.0.1", ""},                 // garbage
      {"10.0.0.2", "nodot"},            // no final dot: nothing is cut
      {"10.0.0.3", ""},                 // no output
      {"10.0.0.4", ""},                 // time-out
      {"2001:db8::1", "six.example.net"},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.address);
    EXPECT_EQ(resolver.GetNameForIP(QString::fromLatin1(row.address)), QString::fromLatin1(row.name));
  }
  // One run per address on the first pass, eight in all.
  EXPECT_EQ(Runs().size(), 8);
  // Names found are stored and answered from the cache; failures run the tool again.
  for (const auto &row : rows) {
    // The time-out address is not asked again in the second pass.
    if (QByteArray(row.address) == "10.0.0.4")
      continue;
    SCOPED_TRACE(row.address);
    EXPECT_EQ(resolver.GetNameForIP(QString::fromLatin1(row.address)), QString::fromLatin1(row.name));
  }
  QStringList expected;
  for (const char *a : {"1.2.3.4", "5.6.7.8", "9.9.9.9", "10.0.0.1", "10.0.0.2", "10.0.0.3", "10.0.0.4", "2001:db8::1",
                        "9.9.9.9", "10.0.0.1", "10.0.0.3"})
    expected.append(QString::fromLatin1(a));
  EXPECT_EQ(Runs(), expected);
  // Only the four addresses that got a name are stored.
  EXPECT_EQ(Rows(DbPath()), 4);
  // The byte form answers the same.
  EXPECT_EQ(resolver.GetNameForIP(std::string_view("1.2.3.4")), "one.example.com");
}

TEST_F(ResolverFixture, InjectionShapedAddressesRunNothing) {
  QXDNSResolver resolver(DbPath(), HostFixture());
  const char *addresses[] = {"1.2.3.4;touch x",  "$(id)",       "`id`", "1.2.3.4 && id", "-l", "-1.2.3.4",
                             "1.2.3.4\n5.6.7.8", "' or 1=1 --", ""};
  for (const char *address : addresses) {
    SCOPED_TRACE(address);
    EXPECT_TRUE(resolver.GetNameForIP(QString::fromLatin1(address)).isEmpty());
  }
  // No address reaches the tool, the "touch x" never creates a file in the current folder, and the
  // map table exists but stays empty.
  EXPECT_TRUE(Runs().isEmpty());
  EXPECT_FALSE(QFileInfo::exists(QDir::current().filePath(QStringLiteral("x"))));
  EXPECT_EQ(Rows(DbPath()), 0);
}

TEST_F(ResolverFixture, CacheOutlivesTheResolverAndHoldsAnyText) {
  {
    QXDNSResolver first(DbPath(), HostFixture());
    EXPECT_EQ(first.GetNameForIP(QStringLiteral("1.2.3.4")), QStringLiteral("one.example.com"));
    // An address stored with an empty name, or with quotes, is answered as stored.
    EXPECT_TRUE(first.AddIPAndNameToDB(QStringLiteral("7.7.7.7"), QString()));
    EXPECT_TRUE(first.AddIPAndNameToDB(QStringLiteral("o'hara"), QStringLiteral("it's; drop table map")));
  }
  QXDNSResolver second(DbPath(), HostFixture());
  EXPECT_EQ(second.GetNameForIP(QStringLiteral("1.2.3.4")), QStringLiteral("one.example.com"));
  EXPECT_EQ(second.GetCachedNameForIP(QStringLiteral("7.7.7.7")), std::optional<QString>(QString()));
  EXPECT_EQ(second.GetNameForIP(QStringLiteral("7.7.7.7")), QString());
  EXPECT_EQ(second.GetNameForIP(QStringLiteral("o'hara")), QStringLiteral("it's; drop table map"));
  EXPECT_FALSE(second.GetCachedNameForIP(QStringLiteral("8.8.8.8")).has_value());
  // Only the first resolver ever ran the tool; every later answer came from the file.
  EXPECT_EQ(Runs(), QStringList{QStringLiteral("1.2.3.4")});
  EXPECT_FALSE(second.IsSpammer(QStringLiteral("1.2.3.4")));
}

TEST_F(ResolverFixture, FileWithoutTheTableGetsIt) {
  // The file already holds another table, and the resolver must add map beside it.
  QDir().mkpath(QFileInfo(DbPath()).absolutePath());
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("prepare"));
    db.setDatabaseName(DbPath());
    ASSERT_TRUE(db.open());
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QStringLiteral("create table other(x)")));
  }
  QSqlDatabase::removeDatabase(QStringLiteral("prepare"));

  RecordingSink sink;
  QXDNSResolver resolver(DbPath(), HostFixture());
  resolver.SetMessageSink(&sink);
  EXPECT_EQ(resolver.GetNameForIP(QStringLiteral("1.2.3.4")), QStringLiteral("one.example.com"));
  EXPECT_EQ(resolver.GetNameForIP(QStringLiteral("1.2.3.4")), QStringLiteral("one.example.com"));
  EXPECT_EQ(Runs().size(), 1);
  // Adding the table is silent, giving one run, one stored row and no message.
  EXPECT_TRUE(sink.messages.isEmpty());
  EXPECT_EQ(Rows(DbPath()), 1);
}

TEST_F(ResolverFixture, RefusedInsertIsReportedAndTheNameStillReturned) {
  // Not a database at all: every select misses and every insert is refused.
  dir.write(QStringLiteral("cache/DNSCache.rsd"), QByteArray(4096, 'g'));
  RecordingSink sink;
  QXDNSResolver resolver(DbPath(), HostFixture());
  resolver.SetMessageSink(&sink);
  EXPECT_EQ(resolver.GetNameForIP(QStringLiteral("1.2.3.4")), QStringLiteral("one.example.com"));
  EXPECT_EQ(resolver.GetNameForIP(QStringLiteral("1.2.3.4")), QStringLiteral("one.example.com"));
  // Nothing gets cached, so each call runs the tool again and each refused insert sends one
  // message.
  EXPECT_EQ(Runs().size(), 2);
  ASSERT_EQ(sink.messages.size(), 2);
  // The database's own message, as SQLite words it.
  EXPECT_EQ(sink.messages[0], QStringLiteral("file is not a database"));
}

TEST_F(ResolverFixture, FreshInstallationCreatesFolderFileAndTable) {
  const QString path = QXDNSResolver::DefaultDatabasePath();
  // The default path lies in the application's folder under XDG_DATA_HOME, which the test
  // environment must set.
  EXPECT_TRUE(path.startsWith(qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/PlovarMac/")));
  EXPECT_TRUE(path.endsWith(QStringLiteral("/DNSCache.rsd")));
  QFile::remove(path);
  QXDNSResolver resolver;
  // Constructing with defaults creates the file and an empty map table.
  EXPECT_TRUE(QFileInfo::exists(path));
  EXPECT_EQ(Rows(path), 0);
}

TEST_F(ResolverFixture, WorkerConnectionLeftOpenIsRemovedWithTheResolver) {
  {
    QXDNSResolver resolver(DbPath(), HostFixture());
    // The worker opens a connection and never closes it; destroying the resolver must remove it,
    // leaving no connection whose name starts with the resolver's prefix.
    std::thread worker(
        [&] { EXPECT_EQ(resolver.GetNameForIP(QStringLiteral("1.2.3.4")), QStringLiteral("one.example.com")); });
    worker.join();
  }
  for (const QString &name : QSqlDatabase::connectionNames())
    EXPECT_FALSE(name.startsWith(QStringLiteral("QXDNSResolver"))) << name.toStdString();
}

TEST_F(ResolverFixture, WorksFromAWorkerThread) {
  QXDNSResolver resolver(DbPath(), HostFixture());
  QString first, second;
  std::thread worker([&] {
    first = resolver.GetNameForIP(QStringLiteral("1.2.3.4"));
    second = resolver.GetNameForIP(QStringLiteral("1.2.3.4"));
    resolver.CloseConnectionForThisThread();
  });
  worker.join();
  EXPECT_EQ(first, QStringLiteral("one.example.com"));
  EXPECT_EQ(second, first);
  EXPECT_EQ(Runs().size(), 1);
  // The constructing thread sees the row too.
  EXPECT_EQ(resolver.GetCachedNameForIP(QStringLiteral("1.2.3.4")), std::optional<QString>(first));
}

TEST(ProcessRunner, RunsWithArgumentsAndTimesOut) {
  // The argument goes to the program without a shell, so "$(id) ;x" is echoed literally.
  const ProcessResult echo = ProcessRunner::run(QStringLiteral("/bin/echo"), {QStringLiteral("$(id) ;x")}, 5000);
  EXPECT_TRUE(echo.started);
  EXPECT_EQ(echo.exitCode, 0);
  EXPECT_EQ(echo.output, QByteArray("$(id) ;x\n"));

  const ProcessResult slow = ProcessRunner::run(QStringLiteral("/bin/sleep"), {QStringLiteral("5")}, 200);
  EXPECT_TRUE(slow.started);
  // Sleeping five seconds against a 200 ms limit is reported as a time-out.
  EXPECT_TRUE(slow.timedOut);

  const ProcessResult missing = ProcessRunner::run(QStringLiteral("/no/such/tool"), {}, 1000);
  // A program that does not exist is reported as not started.
  EXPECT_FALSE(missing.started);

  const ProcessResult failing = ProcessRunner::run(
      QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("echo out; echo err >&2; exit 3")}, 5000, true);
  // With the last argument true, the output holds what went to stderr as well as stdout, and the
  // exit code 3 comes through.
  EXPECT_EQ(failing.exitCode, 3);
  EXPECT_TRUE(failing.output.contains("out") && failing.output.contains("err"));
}
