/*
 * Tests the version-check socket in two layers: the static helpers that split and compare version
 * strings, translate entities and read a version file, and the network path run against a
 * LoopbackHttpServer. Check() starts one check and returns the first argument of the single
 * Finished signal. The rows use these codes: 0 for no new version, 5 for a new version, 1 for
 * missing arguments, 2 for a socket failure or time limit, 3 for an unusable reply or file, and 4
 * for missing or unclosed version tags. A socket keeps its page and download addresses across a
 * failed check but replaces them on the next file it reads.
 */
#include "services/MacPADVersionCheckSocket.h"

#include "tests/services/ServicesTestSupport.h"
#include "tests/support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include <vector>

namespace {

using Mode = LoopbackHttpServer::Reply::Mode;

// Builds a plist with productName and productVersion; extra is placed before the closing dict, so
// callers can add keys or deliberately broken markup.
QByteArray VersionFile(const QByteArray &version, const QByteArray &extra = {}) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
         "\t<key>productName</key>\n\t<string>PlovarMac</string>\n"
         "\t<key>productVersion</key>\n\t<string>" +
         version + "</string>\n" + extra + "</dict>\n</plist>\n";
}

// Holds entity-escaped notes, a page address with an escaped ampersand, and two download
// addresses, so the readers must decode each field and keep list order.
const QByteArray kFullExtra = "\t<key>productReleaseNotes</key>\n\t<string>Faster &amp; better: &lt;b&gt;</string>\n"
                              "\t<key>productPageURL</key>\n\t<string>https://example.org/plovar?a=1&amp;b=2</string>\n"
                              "\t<key>productDownloadURL</key>\n\t<array>\n"
                              "\t\t<string>https://example.org/PlovarMac.dmg</string>\n"
                              "\t\t<string>http://mirror.example.org/PlovarMac.dmg</string>\n\t</array>\n";

/// Runs one check to its end: the `Finished` code, or -99 when none came.
int Check(MacPADVersionCheckSocket &socket, const QString &url, const QString &current) {
  // The spy is made before CheckVersion because Finished can be emitted before the call returns,
  // as the empty-argument test shows.
  QSignalSpy finished(&socket, &MacPADVersionCheckSocket::Finished);
  socket.CheckVersion(url, current);
  // -99 means no Finished arrived within 5000, a value no row expects, so a check that hangs fails
  // its row and does not block the loop.
  if (!QTest::qWaitFor([&] { return !finished.isEmpty(); }, 5000))
    return -99;
  // One check must emit Finished exactly once; a second emission would mean two outcomes for one
  // request.
  EXPECT_EQ(finished.size(), 1);
  return finished.first().first().toInt();
}

// splitVersion splits a version into runs of digits, runs of other characters, and single periods;
// two periods in a row give two parts. An empty version gives one empty part.
TEST(MacPADVersionCheckSocketTest, SplitsVersionsIntoRunsAndPeriods) {
  struct Row {
    const char *version;
    std::vector<const char *> parts;
  } rows[] = {
      {"1.10b2", {"1", ".", "10", "b", "2"}},
      {"1..2", {"1", ".", ".", "2"}},
      {"", {""}},
      {"2.0.1", {"2", ".", "0", ".", "1"}},
      {"1.0rc12", {"1", ".", "0", "rc", "12"}},
      {"v1", {"v", "1"}},
      {"1.00", {"1", ".", "00"}},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.version);
    // The stale entry shows that splitVersion replaces the list's contents and does not append to
    // them.
    QStringList parts = {QStringLiteral("left over")};
    MacPADVersionCheckSocket::splitVersion(QString::fromLatin1(row.version), parts);
    QStringList expected;
    for (const char *part : row.parts)
      expected << QString::fromLatin1(part);
    EXPECT_EQ(parts, expected);
  }
}

// getCharType returns 3 for a period, 1 for a number and 2 for text. 007 counts as a number but 00
// as text, and the empty string is text.
TEST(MacPADVersionCheckSocketTest, CharacterTypes) {
  struct Row {
    const char *text;
    int type;
  } rows[] = {
      {".", 3}, {"0", 1}, {"7", 1}, {"10", 1}, {"007", 1}, {"00", 2}, // two zeros count as text
      {"b", 2}, {"", 2},  {"-", 2}, {"rc", 2},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(MacPADVersionCheckSocket::getCharType(QString::fromLatin1(row.text)), row.type);
  }
}

// compareVersion(fileVersion, installed) is true only when the file's version is newer. Both are
// split into parts and compared pair by pair. For example, 1.10 against 1.9 splits into 1 . 10 and
// 1 . 9; the first two parts match, and 10 beats 9 as a number.
TEST(MacPADVersionCheckSocketTest, ComparesVersionsAsTheEdgeListSays) {
  struct Row {
    const char *fileVersion;
    const char *installed;
    bool newer;
  } rows[] = {
      {"1.10", "1.9", true},     // 10 is larger than 9 as a number
      {"2.0", "10.0", false},    //
      {"1.0", "1.0b2", true},    // the installed version's extra part is text
      {"1.0b2", "1.0", false},   //
      {"1.0b10", "1.0b", true},  // the extra part is a number
      {"1.0b2", "1.0b", true},   //
      {"1.0.1", "1.0", true},    // the extra part is a period
      {"1.0.0", "1.0", true},    //
      {"1.0", "1.0", false},     // equal
      {"1.01", "1.1", false},    // equal numbers
      {"1.0b", "1.0a", true},    // text parts in order
      {"1.0a", "1.0b", false},   //
      {"1.a", "1.0", false},     // a number beats text
      {"1.0", "1.a", true},      //
      {"1..0", "1.0", false},    // a number beats a period
      {"1.0", "1..0", true},     //
      {"1.0", "1.00", true},     // 00 is text, 0 a number
      {"", "1.0", false},        // an empty version is never newer
      {"3000000000", "2", true}, // beyond 32 bits, still by value
      {"2", "3000000000", false},
  };
  // The 3000000000 rows require numbers beyond 32 bits to be compared by value and not wrapped.
  for (const Row &row : rows) {
    SCOPED_TRACE(std::string(row.fileVersion) + " vs installed " + row.installed);
    EXPECT_EQ(MacPADVersionCheckSocket::compareVersion(QString::fromLatin1(row.fileVersion),
                                                       QString::fromLatin1(row.installed)),
              row.newer);
  }
}

// Only &lt; &gt; &quot; and &amp; are translated, with &amp; last, so an escaped entity comes out
// one level less escaped and is not fully decoded.
TEST(MacPADVersionCheckSocketTest, TranslatesFourEntitiesInOrder) {
  struct Row {
    const char *text;
    const char *translated;
  } rows[] = {
      {"&amp;lt;", "&lt;"}, // "&amp;" goes last, so its result is not read again
      {"&lt;b&gt;", "<b>"},
      {"say &quot;hi&quot;", "say \"hi\""},
      {"&#60; &apos;", "&#60; &apos;"}, // nothing else is translated
      {"AT&amp;T", "AT&T"},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(MacPADVersionCheckSocket::translateEntities(QString::fromLatin1(row.text)),
              QString::fromLatin1(row.translated));
  }
}

// ReadVersionFile(status, body) works by plain text search. It takes the first string element
// after each key, even with other tags in between, and it lower-cases the version, so 1.2B reads
// as 1.2b. A 500 reply with a valid body is still read, while a 404 or a body without <?xml gives
// code 3. A key in the wrong case is not found and gives code 4.
TEST(MacPADVersionCheckSocketTest, ReadsVersionFilesByPlainTextSearch) {
  struct Row {
    const char *name;
    int status;
    QByteArray body;
    int code; // of a failure; 0 when a version was read
    const char *version;
    const char *notes;
    const char *page;
    std::vector<const char *> downloads;
  } rows[] = {
      {"whole file",
       200,
       VersionFile("1.2B", kFullExtra),
       0,
       "1.2b",
       "Faster & better: <b>",
       "https://example.org/plovar?a=1&b=2",
       {"https://example.org/PlovarMac.dmg", "http://mirror.example.org/PlovarMac.dmg"}},
      {"keys in any order, first <string> after each key",
       200,
       "<?xml?><key>productPageURL</key><integer>1</integer><string>page</string>"
       "<key>productVersion</key><string>3</string>",
       0,
       "3",
       "",
       "page",
       {}},
      {"an error status is still read", 500, VersionFile("2"), 0, "2", "", "", {}},
      {"404", 404, VersionFile("2"), 3, "", "", "", {}},
      {"no <?xml", 200, "<plist><key>productVersion</key><string>2</string>", 3, "", "", "", {}},
      {"tags are case-sensitive", 200, "<?xml?><key>ProductVersion</key><string>2</string>", 4, "", "", "", {}},
      {"download list stops at </array>",
       200,
       VersionFile("2", "<key>productDownloadURL</key><array><string>a</string></array><string>b</string>"),
       0,
       "2",
       "",
       "",
       {"a"}},
      {"download entries end at </string>",
       200,
       VersionFile("2", "<key>productDownloadURL</key><array><string>a&amp;b<x></string></array>"),
       0,
       "2",
       "",
       "",
       {"a&b<x>"}},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    const auto file = MacPADVersionCheckSocket::ReadVersionFile(row.status, row.body);
    // hasVersion is true exactly when the code is 0, whatever the status was.
    EXPECT_EQ(file.hasVersion, row.code == 0);
    EXPECT_EQ(file.code, row.code);
    EXPECT_EQ(file.version, QString::fromUtf8(row.version));
    EXPECT_EQ(file.releaseNotes, QString::fromUtf8(row.notes));
    EXPECT_EQ(file.productPageURL, QString::fromUtf8(row.page));
    QStringList downloads;
    for (const char *url : row.downloads)
      downloads << QString::fromUtf8(url);
    EXPECT_EQ(file.downloadURLs, downloads);
  }
}

// An empty URL fails with code 1 before any network work, and Finished is already recorded when
// CheckVersion returns. The second call has a URL but no current version and fails the same way,
// with its own message.
TEST(MacPADVersionCheckSocketTest, EmptyArgumentsEndBeforeCheckVersionReturns) {
  MacPADVersionCheckSocket socket;
  QSignalSpy finished(&socket, &MacPADVersionCheckSocket::Finished);
  socket.CheckVersion(QString(), QString());
  ASSERT_EQ(finished.size(), 1);
  EXPECT_EQ(finished.first().first().toInt(), 1);
  EXPECT_EQ(socket.ErrorMessage(), QStringLiteral("URL was not given"));
  socket.CheckVersion(QStringLiteral("http://127.0.0.1:9/x"), QString());
  ASSERT_EQ(finished.size(), 2);
  EXPECT_EQ(finished.last().first().toInt(), 1);
  EXPECT_EQ(socket.ErrorMessage(), QStringLiteral("Current version was not given"));
}

// Each row uses a new socket with a timeout of 300 and a deadline of 1000, so each misbehaving
// reply hits one of those limits within Check's 5000 wait.
TEST(MacPADVersionCheckSocketTest, RepliesFromTheServerEndWithTheirCodes) {
  LoopbackHttpServer server;
  auto serve = [&](const char *path, const QByteArray &body, int status = 200) {
    server.setReply(path, LoopbackHttpServer::respond(status, body, "text/xml"));
  };
  serve("/newer", VersionFile("1.1"));
  serve("/equal", VersionFile("1.0"));
  serve("/older", VersionFile("0.9"));
  serve("/upper", VersionFile("1.0B"));
  // A UTF-8 byte-order mark and blank lines come before <?xml, which the reader skips.
  serve("/bom", "\xEF\xBB\xBF\n\n" + VersionFile("2.0"));
  serve("/empty-version", VersionFile(""));
  serve("/no-key", "<?xml version=\"1.0\"?><plist><dict><key>productName</key></dict></plist>");
  serve("/no-string", "<?xml version=\"1.0\"?><plist><dict><key>productVersion</key><integer>2</integer>");
  serve("/no-close", "<?xml version=\"1.0\"?><key>productVersion</key><string>2.0");
  serve("/html", "<html><body>Welcome</body></html>");
  serve("/error-page", "<html>Internal error</html>", 500);
  // 2 MiB of padding puts this file well past kMaxFileSize; it is served without a content type.
  server.setReply("/big", LoopbackHttpServer::respond(200, VersionFile("9.0", QByteArray(2 * 1024 * 1024, ' '))));
  const QByteArray atCap = VersionFile("9.0");
  // Padding fills the body to exactly kMaxFileSize, and one byte more in the next reply, so the
  // cap includes its limit.
  serve("/at-cap", atCap + QByteArray(MacPADVersionCheckSocket::kMaxFileSize - atCap.size(), ' '));
  serve("/over-cap", atCap + QByteArray(MacPADVersionCheckSocket::kMaxFileSize - atCap.size() + 1, ' '));
  // Stream announces no length, so the size cap has to apply to the bytes that actually arrive.
  server.setReply("/stream", LoopbackHttpServer::misbehave(Mode::Stream));
  server.setReply("/drip", LoopbackHttpServer::misbehave(Mode::Drip));
  server.setReply("/silent", LoopbackHttpServer::misbehave(Mode::Silent));
  server.setReply("/early", LoopbackHttpServer::misbehave(Mode::CloseEarly, "<?xml version"));
  server.setReply("/at-once", LoopbackHttpServer::misbehave(Mode::CloseAtOnce));

  struct Row {
    const char *path;
    int code;
    const char *message;
    const char *newVersion;
  } rows[] = {
      {"/newer", 5, "New version found", "1.1"},
      {"/equal", 0, "No new version", "1.0"},
      {"/older", 0, "No new version", "0.9"},
      {"/upper", 0, "No new version", "1.0b"}, // both sides lower-cased: 1.0B is 1.0b
      {"/bom", 5, "New version found", "2.0"}, // text before "<?xml" is skipped
      {"/empty-version", 0, "No new version", ""},
      {"/no-key", 4, "productVersion tag was not found", ""},
      {"/no-string", 4, "string key after productVersion tag was not found", ""},
      {"/no-close", 4, "The closing tag for the version string was not found", ""},
      {"/missing", 3, "404 error returned from server", ""},
      {"/html", 3, "File was not valid XML", ""},
      {"/error-page", 3, "File was not valid XML", ""},
      {"/big", 3, "File was too large", ""}, // beyond the 1 MB cap: not read
      {"/at-cap", 5, "New version found", "9.0"},
      {"/over-cap", 3, "File was too large", ""},
      {"/stream", 3, "File was too large", ""}, // no length announced: what arrives is counted
      {"/silent", 2, "Socket error -1", ""},    // silence ends the check
      {"/drip", 2, "Socket error -1", ""},      // so does the deadline, whatever keeps coming
      {"/early", 2, "Socket error 102", ""},    // so does a reply cut short
      {"/at-once", 2, "Socket error 102", ""},  // and a connection closed unanswered
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.path);
    MacPADVersionCheckSocket socket;
    socket.SetTimeout(300);
    socket.SetDeadline(1000);
    EXPECT_EQ(Check(socket, server.url(QString::fromLatin1(row.path)).toString(), QStringLiteral("1.0")), row.code);
    EXPECT_EQ(socket.ErrorMessage(), QString::fromUtf8(row.message));
    EXPECT_EQ(socket.NewVersion(), QString::fromUtf8(row.newVersion));
  }
  // Every row requested its file; the first recorded request shows the method is GET.
  EXPECT_EQ(server.requests().first().method, QByteArray("GET"));
}

// One socket runs four checks in turn, so each one sees what the previous checks left behind.
TEST(MacPADVersionCheckSocketTest, ReadsNotesPageAndDownloadsAndKeepsThemAfterAFailure) {
  LoopbackHttpServer server;
  server.setReply("/full", LoopbackHttpServer::respond(200, VersionFile("1.2", kFullExtra)));
  server.setReply("/bare", LoopbackHttpServer::respond(200, VersionFile("1.3")));
  server.setReply("/open-array",
                  LoopbackHttpServer::respond(200, VersionFile("1.4", "<key>productDownloadURL</key><array>"
                                                                      "<string>https://a/</string>")));
  MacPADVersionCheckSocket socket;
  EXPECT_EQ(Check(socket, server.url(QStringLiteral("/full")).toString(), QStringLiteral("1.0")), 5);
  EXPECT_EQ(socket.ReleaseNotes(), QStringLiteral("Faster & better: <b>"));
  EXPECT_EQ(socket.ProductPageURL(), QStringLiteral("https://example.org/plovar?a=1&b=2"));
  EXPECT_EQ(socket.DownloadURLCount(), 2);
  EXPECT_EQ(socket.DownloadURL(0), QStringLiteral("https://example.org/PlovarMac.dmg"));
  EXPECT_EQ(socket.DownloadURL(1), QStringLiteral("http://mirror.example.org/PlovarMac.dmg"));
  // Indexes outside 0 to count-1 return an empty string, on both sides.
  EXPECT_EQ(socket.DownloadURL(2), QString());
  EXPECT_EQ(socket.DownloadURL(-1), QString());

  // A failed check resets version, notes and message, but keeps the addresses.
  EXPECT_EQ(Check(socket, server.url(QStringLiteral("/missing")).toString(), QStringLiteral("1.0")), 3);
  EXPECT_EQ(socket.ReleaseNotes(), QString());
  EXPECT_EQ(socket.NewVersion(), QString());
  EXPECT_EQ(socket.ProductPageURL(), QStringLiteral("https://example.org/plovar?a=1&b=2"));
  EXPECT_EQ(socket.DownloadURLCount(), 2);

  // A file without them empties them.
  EXPECT_EQ(Check(socket, server.url(QStringLiteral("/bare")).toString(), QStringLiteral("1.0")), 5);
  EXPECT_EQ(socket.ProductPageURL(), QString());
  EXPECT_EQ(socket.DownloadURLCount(), 0);

  // An array without its end gives no addresses.
  EXPECT_EQ(Check(socket, server.url(QStringLiteral("/open-array")).toString(), QStringLiteral("1.0")), 5);
  EXPECT_EQ(socket.DownloadURLCount(), 0);
}

// The notes end at the first < sign, not at </string>, so Fixes a < b yields Fixes a with its
// trailing space kept.
TEST(MacPADVersionCheckSocketTest, NotesStopAtTheFirstLessThanSign) {
  LoopbackHttpServer server;
  server.setReply("/cut", LoopbackHttpServer::respond(
                              200, VersionFile("1.1", "<key>productReleaseNotes</key><string>Fixes a < b</string>")));
  MacPADVersionCheckSocket socket;
  EXPECT_EQ(Check(socket, server.url(QStringLiteral("/cut")).toString(), QStringLiteral("1.0")), 5);
  EXPECT_EQ(socket.ReleaseNotes(), QStringLiteral("Fixes a "));
}

} // namespace
