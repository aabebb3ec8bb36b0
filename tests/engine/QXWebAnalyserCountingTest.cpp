// Golden results of whole runs over small hand-made logs; every expected count is worked out
// by hand from the lines below.
#include "tests/engine/AnalysisTestSupport.h"

#include "model/QXAnalysisResult.h"
#include "model/QXDictKind.h"
#include "model/QXMatchPattern.h"
#include "model/QXPathAnalyzer.h"
#include "model/QXPathWaypoint.h"

#include <gtest/gtest.h>

namespace {

// Apache combined ("Common Format" here: nine fields with referrer and agent).
const QByteArray kCommonLog =
    "10.0.0.1 - - [12/May/2004:13:45:10 +0200] \"GET /index.html HTTP/1.1\" 200 1234 "
    "\"http://www.google.com/search?q=plovar+mac&hl=en\" \"Mozilla/5.0 (Macintosh; U; PPC Mac OS X; en) Safari/125\"\n"
    "10.0.0.1 - - [12/May/2004:13:45:11 +0200] \"GET /logo.gif HTTP/1.1\" 200 500 \"http://example.com/index.html\" "
    "\"Mozilla/5.0 (Macintosh; U; PPC Mac OS X; en) Safari/125\"\n"
    "10.0.0.2 - bob [13/May/2004:00:00:30 +0200] \"POST /cgi-bin/form%20a.cgi?x=1 HTTP/1.0\" 302 0 \"-\" "
    "\"Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1)\"\n"
    "10.0.0.3 - - [16/May/2004:23:59:59 +0200] \"HEAD /index.html HTTP/1.1\" 304 - "
    "\"http://search.yahoo.com/search?p=x&query=plovar\" \"Mozilla/4.0 (compatible; MSIE 6.0; Windows 98)\"\n"
    "10.0.0.2 - - [01/Jun/2004:08:05:00 +0200] \"GET /a%20b.html HTTP/1.1\" 404 7000000 "
    "\"http://www.bing.com/search?q=%22two+words%22&form=x\" \"Wget/1.9\"\n";

// Checks every count that a run over kCommonLog must give, whether the file was read plain,
// gzipped or with CRLF endings. Of its five lines, four are kept. They come from three addresses
// on four days in May and June.
void ExpectCommonLogCounts(QXWebAnalyser &a) {
  // Line 2 is excluded by the default ".gif" pattern.
  EXPECT_EQ(a.GetTotalHits(), 4);
  EXPECT_EQ(a.GetTotalBytes(), 1234 + 7000000);
  EXPECT_EQ(a.GetTotalSkippedHits(), 1);
  // The skipped .gif keeps its 500 bytes apart from the sent total.
  EXPECT_EQ(a.GetTotalSkippedBytes(), 500);

  const auto special = a.GetSpecialResultDict();
  // 1234 bytes fall in the 1.0 to 5.0 KByte bin and 7000000 bytes in the bin above 5.0 MByte.
  EXPECT_EQ(InnerCount(special, "Sent Data", "1.0 - 5.0 KByte"), 1);
  EXPECT_EQ(InnerCount(special, "Sent Data", "> 5.0 MByte"), 1);
  EXPECT_EQ(special->InnerFor("Sent Data")->Total(), 2); // 0 and "-" count in no bin
  EXPECT_EQ(InnerCount(special, "Authenticated Users", "bob"), 1);
  EXPECT_EQ(special->InnerFor("Authenticated Users")->Count(), 1);
  EXPECT_EQ(InnerCount(special, "HTTP Command", "GET : Server sent to client"), 2);
  EXPECT_EQ(InnerCount(special, "HTTP Command", "POST : Client sent to server"), 1);
  EXPECT_EQ(InnerCount(special, "HTTP Command", "HEAD : Client tested page"), 1);
  // The three kept HTTP/1.1 lines and the one HTTP/1.0 POST.
  EXPECT_EQ(InnerCount(special, "HTTP Protocol", "HTTP/1.1"), 3);
  EXPECT_EQ(InnerCount(special, "HTTP Protocol", "HTTP/1.0"), 1);

  const auto urls = a.GetRequestedURLsDict();
  EXPECT_EQ(Keys(urls), 3);
  EXPECT_EQ(Count(urls, "/index.html"), 2);
  EXPECT_EQ(Count(urls, "/cgi-bin/form a.cgi?x=1"), 1); // decoded, query kept
  EXPECT_EQ(Count(urls, "/a b.html"), 1);

  const auto browsers = a.GetBrowserDict();
  // The four kept lines carry four different agent strings.
  EXPECT_EQ(Keys(browsers), 4);
  EXPECT_EQ(Count(browsers, "Wget/1.9"), 1);
  // A major browser key keeps an agent up to and including the blank after its first word. Both
  // MSIE agents therefore fall under "Mozilla/4.0 ", while an agent without a blank stays whole.
  const auto major = a.GetMajorBrowsers();
  EXPECT_EQ(Keys(major), 3);
  EXPECT_EQ(Count(major, "Mozilla/5.0 "), 1);
  EXPECT_EQ(Count(major, "Mozilla/4.0 "), 2);
  EXPECT_EQ(Count(major, "Wget/1.9"), 1);

  // There is one key per status code seen on a kept line (200, 302, 304, 404), and each holds the
  // decoded URLs that got that code.
  const auto codes = a.GetResultsDict();
  EXPECT_EQ(Keys(codes), 4);
  EXPECT_EQ(InnerCount(codes, Label(a, "200"), "/index.html"), 1);
  EXPECT_EQ(InnerCount(codes, Label(a, "302"), "/cgi-bin/form a.cgi?x=1"), 1);
  EXPECT_EQ(InnerCount(codes, Label(a, "304"), "/index.html"), 1);
  EXPECT_EQ(InnerCount(codes, Label(a, "404"), "/a b.html"), 1);

  const auto refs = a.GetRefererDict();
  EXPECT_EQ(Keys(refs), 3);
  EXPECT_EQ(Count(refs, "http://www.google.com/search?q=plovar mac&hl=en"), 1);
  EXPECT_EQ(Count(refs, "http://search.yahoo.com/search?p=x&query=plovar"), 1);
  EXPECT_EQ(Count(refs, "http://www.bing.com/search?q=\"two words\"&form=x"), 1);
  const auto search = a.GetSearchKeys();
  // Each of the three engine referrers yields one search key.
  EXPECT_EQ(Keys(search), 3);
  EXPECT_EQ(Count(search, "plovar mac"), 1);
  EXPECT_EQ(Count(search, "plovar"), 1);      // no "q=", then "query="
  EXPECT_EQ(Count(search, " two words "), 1); // %22 and + become blanks
  // These nine-field lines carry no site column, so the site dictionary stays empty.
  EXPECT_EQ(Keys(a.GetSiteDict()), 0);
  EXPECT_EQ(Keys(a.GetVisitorsDict()), 0); // visitors are off by default

  // GetTSDicts fills four dictionaries in this order: weekdays, months, hours and weeks.
  QXCountDictRef weekdays, months, hours, weeks;
  a.GetTSDicts(weekdays, months, hours, weeks);
  // 12 May 2004 is a Wednesday, 13 May a Thursday, 16 May a Sunday and 1 June a Tuesday, which
  // gives four days with one hit each.
  EXPECT_EQ(Keys(weekdays), 4);
  EXPECT_EQ(Count(weekdays, "Wednesday"), 1);
  EXPECT_EQ(Count(weekdays, "Thursday"), 1);
  EXPECT_EQ(Count(weekdays, "Sunday"), 1);
  EXPECT_EQ(Count(weekdays, "Tuesday"), 1);
  EXPECT_EQ(Count(hours, "13:00 - 13:59"), 1);
  EXPECT_EQ(Count(hours, "00:00 - 00:59"), 1);
  EXPECT_EQ(Count(hours, "23:00 - 23:59"), 1);
  EXPECT_EQ(Count(hours, "08:00 - 08:59"), 1);
  // Three kept hits fall in May and one in June.
  EXPECT_EQ(Count(months, "2004 - 05"), 3);
  EXPECT_EQ(Count(months, "2004 - 06"), 1);
  // Weeks start on Sunday; week 1 holds 1 January 2004 (a Thursday).
  EXPECT_EQ(Count(weeks, "2004 - 20"), 2);
  // 12 and 13 May lie in week 20, Sunday 16 May opens week 21, and 1 June falls in week 23.
  EXPECT_EQ(Count(weeks, "2004 - 21"), 1);
  EXPECT_EQ(Count(weeks, "2004 - 23"), 1);
  // Every dictionary of the finished result holds the keys its kind's row names.
  for (const QXDictKind &kind : QXDictKind::All()) {
    SCOPED_TRACE(kind.name);
    // GetKeyKind reports what kind of key a dictionary holds. The kind's row gives the kind
    // expected once a run is done.
    EXPECT_EQ(a.myAnalysisResult->GetDict(kind.id)->GetKeyKind(), kind.keysAfterRun);
  }

  QDateTime first, last;
  a.GetFistAndLastLogEntryDate(first, last);
  EXPECT_EQ(first.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), QStringLiteral("2004-05-12 13:45:10"));
  EXPECT_EQ(last.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), QStringLiteral("2004-06-01 08:05:00"));

  // Three referrers of more than two bytes: their three nodes, "http:///index.html" and
  // "http:///a b.html".
  const auto graph = a.GetPathAnalyzer();
  EXPECT_EQ(graph->Count(), 5);
  const auto index = graph->GetWayPoint("http:///index.html");
  const auto google = graph->GetWayPoint("http://www.google.com/search?q=plovar mac&hl=en"); // decoded referrer
  const auto yahoo = graph->GetWayPoint("http://search.yahoo.com/search?p=x&query=plovar");
  ASSERT_TRUE(index && google && yahoo);
  EXPECT_EQ(index->myFromNodesCount.Count(), 2);
  EXPECT_EQ(index->myFromNodesCount.CountOf(google.get()), 1);
  // Each edge is kept at both ends: the target lists its sources in myFromNodesCount and the
  // source lists its targets in myToNodesCount.
  EXPECT_EQ(yahoo->myToNodesCount.CountOf(index.get()), 1);
  EXPECT_EQ(google->myToNodesCount.Count(), 1);
}

} // namespace

// Runs the same log three ways. The plain and gzip rows set line ending 2 and the CRLF row sets 1,
// and every way must give the same counts and no message.
TEST(AnalysisRun, CommonFormatPlainGzipAndCrlfGiveTheSameCounts) {
  struct Row {
    const char *name;
    QString file;
    QByteArray bytes;
    int lineEnd;
  } rows[] = {
      {"plain", QStringLiteral("access.log"), kCommonLog, 2},
      {"gzip", QStringLiteral("access.log.gz"), Gzip(kCommonLog), 2},
      {"crlf", QStringLiteral("access.log"), QByteArray(kCommonLog).replace("\n", "\r\n"), 1},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    TempDir dir;
    auto sink = std::make_shared<RecordingSink>();
    auto a = NewAnalyser(sink);
    a->SetLogLineEnding(row.lineEnd);
    AddLog(*a, dir, row.file, row.bytes);
    a->DoRun();
    // The sink must stay empty; on failure, its messages are printed joined by "|".
    EXPECT_TRUE(sink->messages.isEmpty()) << sink->messages.join(QLatin1Char('|')).toStdString();
    ExpectCommonLogCounts(*a);
  }
}

TEST(AnalysisRun, NCSAFormat) {
  TempDir dir;
  auto sink = std::make_shared<RecordingSink>();
  auto a = NewAnalyser(sink);
  AddLog(*a, dir, QStringLiteral("ncsa.log"),
         "host1 - alice [12/May/2004:13:45:10 +0200] \"GET /x.html HTTP/1.0\" 200 100\n"
         // NCSA keeps double blanks: the URL is the empty second word, the protocol "/y.html".
         "host2 - - [12/May/2004:14:00:00 +0200] \"GET  /y.html  HTTP/1.0\" 200 -\n");
  a->DoRun();
  // Both lines are hits, but only the first sends bytes (100), because the second sends "-".
  EXPECT_EQ(a->GetTotalHits(), 2);
  EXPECT_EQ(a->GetTotalBytes(), 100);
  // The second line's URL is empty, so only /x.html reaches the URL dictionary. The empty URL
  // still lands under status 200.
  EXPECT_EQ(Keys(a->GetRequestedURLsDict()), 1);
  EXPECT_EQ(Count(a->GetRequestedURLsDict(), "/x.html"), 1);
  const auto special = a->GetSpecialResultDict();
  EXPECT_EQ(InnerCount(special, "HTTP Command", "GET : Server sent to client"), 1);
  EXPECT_EQ(InnerCount(special, "HTTP Protocol", "HTTP/1.0"), 1);
  EXPECT_EQ(InnerCount(special, "HTTP Protocol", "/y.html"), 1);
  EXPECT_EQ(InnerCount(special, "Authenticated Users", "alice"), 1);
  // 100 bytes fall below 0.5 KByte, and "-" adds to no bin.
  EXPECT_EQ(InnerCount(special, "Sent Data", "< 0.5 KByte"), 1);
  EXPECT_EQ(InnerCount(a->GetResultsDict(), Label(*a, "200"), "/x.html"), 1);
  EXPECT_EQ(InnerCount(a->GetResultsDict(), Label(*a, "200"), ""), 1);
  // NCSA lines end after the byte count, so no agent or referrer is read.
  EXPECT_EQ(Keys(a->GetBrowserDict()), 0);
  EXPECT_EQ(Keys(a->GetRefererDict()), 0);
}

TEST(AnalysisRun, CombinedFormatWithSiteAndIncludedServers) {
  const QByteArray log =
      "10.1.1.1 - - [12/May/2004:13:45:10 +0200] \"GET  /x  HTTP/1.0\" 200 2048 www.shop.com "
      "\"http://www.shop.com/\" \"Mozilla/5.0 (X11)\"\n"
      "10.1.1.2 - - [12/May/2004:13:46:10 +0200] \"GET /y.html HTTP/1.0\" 200 10 other.com \"-\" \"-\"\n";
  for (bool include : {false, true}) {
    SCOPED_TRACE(include ? "included server" : "all servers");
    TempDir dir;
    auto sink = std::make_shared<RecordingSink>();
    auto a = NewAnalyser(sink);
    if (include)
      a->AddIncludeServer(QStringLiteral("www.shop.com"));
    AddLog(*a, dir, QStringLiteral("combined.log"), log);
    a->DoRun();
    // Double blanks in the request collapse to one in this format.
    EXPECT_EQ(Count(a->GetRequestedURLsDict(), "/x"), 1);
    // The protocol is counted only for kept lines. With the include set, the other.com line is
    // skipped and HTTP/1.0 counts once.
    EXPECT_EQ(InnerCount(a->GetSpecialResultDict(), "HTTP Protocol", "HTTP/1.0"), include ? 1 : 2);
    // When the log has a site column, status entries name the page as the site followed by the
    // URL.
    EXPECT_EQ(InnerCount(a->GetResultsDict(), Label(*a, "200"), "www.shop.com/x"), 1);
    EXPECT_EQ(Count(a->GetSiteDict(), "www.shop.com"), 1);
    EXPECT_EQ(Count(a->GetRefererDict(), "http://www.shop.com/"), 1);
    EXPECT_EQ(Count(a->GetBrowserDict(), "Mozilla/5.0 (X11)"), 1);
    const auto page = a->GetPathAnalyzer()->GetWayPoint("http://www.shop.com/x");
    const auto home = a->GetPathAnalyzer()->GetWayPoint("http://www.shop.com/");
    ASSERT_TRUE(page && home);
    EXPECT_EQ(home->myToNodesCount.CountOf(page.get()), 1);
    EXPECT_EQ(a->GetPathAnalyzer()->Count(), 2); // a referrer "-" links nothing
    EXPECT_EQ(a->GetTotalHits(), include ? 1 : 2);
    // With the include set, the other.com hit and its 10 bytes count as skipped, and its site is
    // not recorded.
    EXPECT_EQ(a->GetTotalSkippedHits(), include ? 1 : 0);
    EXPECT_EQ(a->GetTotalSkippedBytes(), include ? 10 : 0);
    EXPECT_EQ(Count(a->GetSiteDict(), "other.com"), include ? 0 : 1);
  }
}

// IPv6 sites: the file is read with its site column, an included server matches the site as the
// Servers report shows it, and a page of the site meets the referrers that name it.
TEST(AnalysisRun, IPv6SitesWithIncludedServersAndTheirPages) {
  const QByteArray log =
      "10.1.1.1 - - [12/May/2004:13:45:10 +0200] \"GET /x HTTP/1.0\" 200 2048 fe80::1 "
      "\"http://[fe80::1]/\" \"Mozilla/5.0 (X11)\"\n"
      "10.1.1.2 - - [12/May/2004:13:46:10 +0200] \"GET /y.html HTTP/1.0\" 200 10 [::1]:8080 "
      "\"http://[::1]:8080/\" \"curl/8.5.0\"\n"
      "10.1.1.3 - - [12/May/2004:13:47:10 +0200] \"GET /z.html HTTP/1.0\" 200 10 [fe80::1] \"-\" \"-\"\n";
  for (bool include : {false, true}) {
    SCOPED_TRACE(include ? "included server" : "all servers");
    TempDir dir;
    auto sink = std::make_shared<RecordingSink>();
    auto a = NewAnalyser(sink);
    if (include)
      a->AddIncludeServer(QStringLiteral("fe80::1"));
    AddLog(*a, dir, QStringLiteral("combined.log"), log);
    a->DoRun();
    EXPECT_EQ(a->GetTotalHits(), include ? 2 : 3);
    // The first and third lines name the same site, one bare and one in brackets. Both are counted
    // under the bare "fe80::1", and the include matches that form.
    EXPECT_EQ(Count(a->GetSiteDict(), "fe80::1"), 2);
    // A site with a port keeps its brackets and port together as one key.
    EXPECT_EQ(Count(a->GetSiteDict(), "[::1]:8080"), include ? 0 : 1);
    EXPECT_EQ(Keys(a->GetSiteDict()), include ? 1 : 2);
    EXPECT_EQ(Count(a->GetRefererDict(), "http://[fe80::1]/"), 1);
    EXPECT_EQ(Count(a->GetBrowserDict(), "Mozilla/5.0 (X11)"), 1);
    EXPECT_EQ(Count(a->GetBrowserDict(), "curl/8.5.0"), include ? 0 : 1);
    // The status entry joins the bare address and the URL.
    EXPECT_EQ(InnerCount(a->GetResultsDict(), Label(*a, "200"), "fe80::1/x"), 1);
    const auto page = a->GetPathAnalyzer()->GetWayPoint("http://[fe80::1]/x");
    const auto home = a->GetPathAnalyzer()->GetWayPoint("http://[fe80::1]/");
    ASSERT_TRUE(page && home);
    EXPECT_EQ(home->myToNodesCount.CountOf(page.get()), 1);
    EXPECT_EQ(a->GetPathAnalyzer()->Count(), include ? 2 : 4);
    if (!include) {
      const auto portPage = a->GetPathAnalyzer()->GetWayPoint("http://[::1]:8080/y.html");
      const auto portHome = a->GetPathAnalyzer()->GetWayPoint("http://[::1]:8080/");
      ASSERT_TRUE(portPage && portHome);
      EXPECT_EQ(portHome->myToNodesCount.CountOf(portPage.get()), 1);
    }
  }
}

// A time stamp ends at its closing bracket whatever byte follows it, as an address in brackets
// does not: the line keeps its date and, after a blank, a tab or a comma, its other fields.
TEST(AnalysisRun, TimeStampFollowedByAnyByteKeepsItsDate) {
  const struct Row {
    const char *name;
    const char *after; // between the time stamp and the request's opening quote
    bool fieldsRead;
  } rows[] = {
      {"blank", " ", true},
      {"tab", "\t", true},
      {"comma", ",", true},
      {"quote", "", false}, // the quote is the byte skipped: the request splits into words
  };
  // Each row writes two lines whose time stamp is followed by the row's byte and then the quoted
  // request.
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    TempDir dir;
    auto sink = std::make_shared<RecordingSink>();
    auto a = NewAnalyser(sink);
    AddLog(*a, dir, QStringLiteral("stamps.log"),
           QByteArray("10.0.0.1 - - [12/May/2004:13:45:10 +0200]") + row.after +
               "\"GET /a.html HTTP/1.1\" 200 10 \"http://r.example/x\" \"Agent/1.0\"\n"
               "10.0.0.2 - - [13/May/2004:08:00:00 +0200]" +
               row.after + "\"GET /b.html HTTP/1.1\" 200 10 \"-\" \"Agent/1.0\"\n");
    a->DoRun();
    EXPECT_EQ(a->GetTotalHits(), 2);
    QDateTime first, last;
    a->GetFistAndLastLogEntryDate(first, last);
    EXPECT_EQ(first.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), QStringLiteral("2004-05-12 13:45:10"));
    EXPECT_EQ(last.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), QStringLiteral("2004-05-13 08:00:00"));
    QXCountDictRef weekdays, months, hours, weeks;
    a->GetTSDicts(weekdays, months, hours, weeks);
    EXPECT_EQ(Count(weekdays, "Wednesday"), 1);
    EXPECT_EQ(Count(weekdays, "Thursday"), 1);
    // For the quote row, only the dates are checked, because the request's fields do not fall
    // where they do in the other rows.
    if (!row.fieldsRead)
      continue;
    EXPECT_EQ(Count(a->GetRequestedURLsDict(), "/a.html"), 1);
    EXPECT_EQ(Count(a->GetRequestedURLsDict(), "/b.html"), 1);
    EXPECT_EQ(InnerCount(a->GetResultsDict(), Label(*a, "200"), "/a.html"), 1);
    EXPECT_EQ(Count(a->GetRefererDict(), "http://r.example/x"), 1);
    EXPECT_EQ(Count(a->GetBrowserDict(), "Agent/1.0"), 2);
    // The byte after the time stamp starts no site column, so no site is recorded.
    EXPECT_EQ(Keys(a->GetSiteDict()), 0);
  }
}

// A junk line of bracket groups splits as every bracket group but an address does.
TEST(AnalysisRun, JunkLineOfBracketGroupsCountsItsUser) {
  TempDir dir;
  auto sink = std::make_shared<RecordingSink>();
  auto a = NewAnalyser(sink);
  // The junk line "[a]bc d" is added after the five log lines. It still counts as a hit, which
  // makes five with the four kept lines of kCommonLog.
  AddLog(*a, dir, QStringLiteral("junk.log"), kCommonLog + "[a]bc d\n");
  a->DoRun();
  EXPECT_EQ(a->GetTotalHits(), 5);
  const auto users = a->GetSpecialResultDict()->InnerFor("Authenticated Users");
  ASSERT_TRUE(users);
  EXPECT_EQ(users->Count(), 2);
  EXPECT_EQ(InnerCount(a->GetSpecialResultDict(), "Authenticated Users", "d"), 1);
}

TEST(AnalysisRun, W3CWithSubStatusSentBytesAndWin32) {
  TempDir dir;
  auto sink = std::make_shared<RecordingSink>();
  auto a = NewAnalyser(sink);
  AddLog(*a, dir, QStringLiteral("ex040512.log"),
         "#Software: Microsoft Internet Information Services 6.0\n"
         "#Version: 1.0\n"
         "#Fields: date time s-sitename cs-method cs-uri-stem cs-uri-query c-ip cs(User-Agent) cs(Referer) "
         "sc-status sc-substatus sc-win32-status sc-bytes cs-bytes time-taken\n"
         "2004-05-12 13:45:10 W3SVC1 GET /a.html - 10.0.0.1 Mozilla/4.0+(compatible;+MSIE+6.0) "
         "http://www.google.com/search?q=iis+log 200 0 0 5000 300 350\n"
         "2004-05-12 13:46:10 W3SVC1 GET /b.html x=1 10.0.0.2 - - 404 2 64 1500 200 3000\n"
         "2004-05-12 13:47:10 W3SVC1 GET /c.html - 10.0.0.3 - - 200 - 0 100 50 5\n");
  a->DoRun();
  EXPECT_TRUE(sink->messages.isEmpty()) << sink->messages.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(a->GetTotalHits(), 3);
  EXPECT_EQ(a->GetTotalBytes(), 5000 + 1500 + 100); // sc-bytes, not cs-bytes
  const auto special = a->GetSpecialResultDict();
  // 5000 bytes land in the 5.0 to 10.0 KByte bin, 1500 in the 1.0 to 5.0 bin and 100 below 0.5.
  EXPECT_EQ(InnerCount(special, "Sent Data", "005.0 - 10.0 KByte"), 1);
  EXPECT_EQ(InnerCount(special, "Sent Data", "1.0 - 5.0 KByte"), 1);
  EXPECT_EQ(InnerCount(special, "Sent Data", "< 0.5 KByte"), 1);
  // The time-taken values 350, 3000 and 5 fall into the bins 0.20 to 0.50, 2.00 to 5.00 and below
  // 0.01 seconds.
  EXPECT_EQ(InnerCount(special, "IIS Processing time", "0.20 - 0.50 sec."), 1);
  EXPECT_EQ(InnerCount(special, "IIS Processing time", "2.00 - 5.00 sec."), 1);
  EXPECT_EQ(InnerCount(special, "IIS Processing time", "< 0.01 sec."), 1);
  EXPECT_FALSE(special->HasKey("HTTP Protocol")); // no cs-version field
  EXPECT_EQ(Count(a->GetRequestedURLsDict(), "/a.html"), 1);
  // A query other than "-" is joined to the stem with "?".
  EXPECT_EQ(Count(a->GetRequestedURLsDict(), "/b.html?x=1"), 1);
  // The site comes from s-sitename on all three lines.
  EXPECT_EQ(Count(a->GetSiteDict(), "W3SVC1"), 3);
  // The agent keeps its + signs, while the search key from the referrer turns + into a blank.
  EXPECT_EQ(Count(a->GetBrowserDict(), "Mozilla/4.0+(compatible;+MSIE+6.0)"), 1);
  EXPECT_EQ(Count(a->GetSearchKeys(), "iis log"), 1);

  // "200.0" and "200" share one label; their pages are merged, none is lost.
  const auto codes = a->GetResultsDict();
  // Three keys: 200, 404.2 and the Win32 status section.
  EXPECT_EQ(Keys(codes), 3);
  EXPECT_EQ(InnerCount(codes, Label(*a, "200"), "W3SVC1/a.html"), 1);
  EXPECT_EQ(InnerCount(codes, Label(*a, "200"), "W3SVC1/c.html"), 1);
  // A non-zero sub-status stays in the label, so 404 and 2 give "404.2".
  EXPECT_EQ(InnerCount(codes, Label(*a, "404.2"), "W3SVC1/b.html?x=1"), 1);
  // sc-win32-status values are counted in their own section: 0 on two lines and 64 on one.
  EXPECT_EQ(InnerCount(codes, "Win32 Status : No explanation", "0"), 2);
  EXPECT_EQ(InnerCount(codes, "Win32 Status : No explanation", "64"), 1);
}

TEST(AnalysisRun, W3CSecondDirectiveCsBytesAndUnnamedFields) {
  TempDir dir;
  auto sink = std::make_shared<RecordingSink>();
  auto a = NewAnalyser(sink);
  // The first data line has 25 columns: an unnamed field must read as empty, not as column 24.
  // The two lines after it fit their directive, so the file is read as W3C.
  AddLog(*a, dir, QStringLiteral("ex040513.log"),
         "#Fields: date time c-ip cs-method cs-uri-stem sc-status cs-bytes cs-host\n"
         "2004-05-13 10:00:00 10.0.0.9 GET /d.html 200 700 shop z z z z z z z z z z z z z z z z BOGUS\n"
         "#Fields: date time c-ip cs-method cs-uri-stem cs-uri-query cs-version sc-status cs-bytes s-sitename "
         "cs-host\n"
         "2004-05-13 11:00:00 10.0.0.9 GET /e.html - HTTP/1.1 200 800 W3SVC2 shop\n"
         "2004-05-13 11:00:01 10.0.0.9 GET /f.html - HTTP/1.1 200 0 W3SVC2 shop\n");
  a->DoRun();
  // Each data line is read by the #Fields directive above it.
  EXPECT_EQ(a->GetTotalHits(), 3);
  EXPECT_EQ(a->GetTotalBytes(), 1500); // cs-bytes when sc-bytes is not named
  // Neither directive names a user field, so no user section is made.
  EXPECT_FALSE(a->GetSpecialResultDict()->HasKey("Authenticated Users"));
  EXPECT_EQ(Count(a->GetBrowserDict(), "BOGUS"), 0);
  // Without a query field the stem stands alone: no "?".
  EXPECT_EQ(Count(a->GetRequestedURLsDict(), "/d.html"), 1);
  EXPECT_EQ(Count(a->GetRequestedURLsDict(), "/e.html"), 1);
  // Without s-sitename the site is cs-host alone. With both fields, the key is cs-host followed by
  // s-sitename in brackets.
  EXPECT_EQ(Count(a->GetSiteDict(), "shop"), 1);
  EXPECT_EQ(Count(a->GetSiteDict(), "shop [W3SVC2]"), 2);
  // Only the second directive names cs-version, so HTTP/1.1 counts for its two lines alone.
  EXPECT_EQ(InnerCount(a->GetSpecialResultDict(), "HTTP Protocol", "HTTP/1.1"), 2);
}

TEST(AnalysisRun, PeriodAppliesBeforeAnyCount) {
  const QByteArray first =
      "10.0.0.1 - - [11/May/2004:23:59:59 +0200] \"GET /early.html HTTP/1.1\" 200 100 \"-\" \"A\"\n"
      "10.0.0.1 - - [11/May/2004:23:59:59 +0200] \"GET /early.gif HTTP/1.1\" 200 100 \"-\" \"A\"\n"
      "10.0.0.1 - - [12/May/2004:00:00:00 +0200] \"GET /in.html HTTP/1.1\" 200 100 \"-\" \"A\"\n"
      "10.0.0.1 - - [13/May/2004:23:59:59 +0200] \"GET /in.html HTTP/1.1\" 200 100 \"-\" \"A\"\n"
      "10.0.0.1 - - [14/May/2004:00:00:00 +0200] \"GET /late.html HTTP/1.1\" 200 100 \"-\" \"A\"\n"
      // After the first hit past the end, nothing more of this file is read.
      "10.0.0.1 - - [13/May/2004:10:00:00 +0200] \"GET /in-again.html HTTP/1.1\" 200 100 \"-\" \"A\"\n";
  const QByteArray second =
      "10.0.0.1 - - [13/May/2004:12:00:00 +0200] \"GET /next.html HTTP/1.1\" 200 100 \"-\" \"A\"\n";
  TempDir dir;
  auto sink = std::make_shared<RecordingSink>();
  auto a = NewAnalyser(sink);
  // Both end days are included whole: hits from 12 May 00:00:00 through 13 May 23:59:59 count.
  a->SetRestrictStartDate(QStringLiteral("5/12/2004"));
  a->SetRestrictEndDate(QStringLiteral("5/13/2004"));
  AddLog(*a, dir, QStringLiteral("a.log"), first);
  AddLog(*a, dir, QStringLiteral("b.log"), second);
  a->DoRun();
  // The kept hits are the two /in.html hits and /next.html from the second file, which is still
  // read after the first file stopped.
  EXPECT_EQ(a->GetTotalHits(), 3);
  // Three hits of 100 bytes each.
  EXPECT_EQ(a->GetTotalBytes(), 300);
  EXPECT_EQ(a->GetTotalSkippedHits(), 0); // the excluded hit lies before the period
  // Sent Data counts only the three hits inside the period.
  EXPECT_EQ(a->GetSpecialResultDict()->InnerFor("Sent Data")->Total(), 3);
  EXPECT_EQ(Count(a->GetRequestedURLsDict(), "/in.html"), 2);
  EXPECT_EQ(Count(a->GetRequestedURLsDict(), "/next.html"), 1);
  EXPECT_EQ(Keys(a->GetRequestedURLsDict()), 2);
  QDateTime from, to;
  a->GetFistAndLastLogEntryDate(from, to);
  EXPECT_EQ(from.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), QStringLiteral("2004-05-12 00:00:00"));
  // The date range covers only hits inside the period.
  EXPECT_EQ(to.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), QStringLiteral("2004-05-13 23:59:59"));
}

TEST(AnalysisRun, ReportSwitchesOffCountNothingOfTheirReports) {
  TempDir dir;
  auto sink = std::make_shared<RecordingSink>();
  auto a = NewAnalyser(sink);
  for (int id : {1, 2, 3, 4, 5, 7, 8})
    a->SetReportProperty(id, false);
  AddLog(*a, dir, QStringLiteral("access.log"), kCommonLog);
  a->DoRun();
  // Hits still count with these reports off; only the dictionaries fed by the switched-off reports
  // stay empty.
  EXPECT_EQ(a->GetTotalHits(), 4);
  for (const auto &dict : {a->GetRequestedURLsDict(), a->GetBrowserDict(), a->GetResultsDict(), a->GetRefererDict(),
                           a->GetSearchKeys(), a->GetSiteDict()})
    EXPECT_EQ(Keys(dict), 0);
  QXCountDictRef weekdays, months, hours, weeks;
  a->GetTSDicts(weekdays, months, hours, weeks);
  EXPECT_EQ(Keys(weekdays) + Keys(months) + Keys(hours) + Keys(weeks), 0);
  QDateTime from, to;
  a->GetFistAndLastLogEntryDate(from, to);
  // With these switches off, no first date is recorded.
  EXPECT_TRUE(from.isNull());
  // Sent data and authenticated users have no switch.
  EXPECT_EQ(InnerCount(a->GetSpecialResultDict(), "Authenticated Users", "bob"), 1);
  EXPECT_EQ(a->GetSpecialResultDict()->InnerFor("Sent Data")->Total(), 2);
}

TEST(AnalysisRun, ExcludedReferrerStillCountsTheHit) {
  TempDir dir;
  auto sink = std::make_shared<RecordingSink>();
  auto a = NewAnalyser(sink);
  // Excluding the fragment "google" drops that referrer and its search key, but the hit and its
  // page still count.
  a->AddExReferer(QStringLiteral("google"));
  AddLog(*a, dir, QStringLiteral("access.log"), kCommonLog);
  a->DoRun();
  EXPECT_EQ(a->GetTotalHits(), 4);
  EXPECT_EQ(Keys(a->GetRefererDict()), 2);
  EXPECT_EQ(Count(a->GetSearchKeys(), "plovar mac"), 0);
  EXPECT_EQ(Count(a->GetSearchKeys(), "plovar"), 1);
  EXPECT_EQ(Count(a->GetRequestedURLsDict(), "/index.html"), 2);
}

TEST(AnalysisRun, SpecialPatternsOnUrlsReferrersAndAgents) {
  TempDir dir;
  auto sink = std::make_shared<RecordingSink>();
  auto a = NewAnalyser(sink);
  // The three booleans choose where a pattern applies (URL, referrer, agent, in that order), as
  // the sections filled below show. "#date#" becomes the hit's date and "\1" the captured text.
  AddPattern(*a, QStringLiteral("pages"), QStringLiteral("Pages by day"), QStringLiteral("^/(.*)\\.html$"),
             QStringLiteral("#date# \\1"), true, false, false);
  AddPattern(*a, QStringLiteral("engines"), QStringLiteral("Engines"), QStringLiteral("^.*//([^/]*)/.*$"),
             QStringLiteral("\\1"), false, true, false);
  AddPattern(*a, QStringLiteral("msie"), QStringLiteral("Engines"), QStringLiteral("^.*msie.*$"),
             QStringLiteral("Internet Explorer"), false, false, true);
  AddLog(*a, dir, QStringLiteral("access.log"), kCommonLog);
  a->DoRun();
  const auto special = a->GetSpecialResultDict();
  // The .cgi URL does not end in ".html", so only three of the four kept URLs match, each stored
  // decoded.
  EXPECT_EQ(InnerCount(special, "Pages by day", "2004-05-12 index"), 1);
  EXPECT_EQ(InnerCount(special, "Pages by day", "2004-05-16 index"), 1);
  EXPECT_EQ(InnerCount(special, "Pages by day", "2004-06-01 a b"), 1);
  EXPECT_EQ(special->InnerFor("Pages by day")->Total(), 3);
  // Two patterns share a section: referrer hosts and the agents that say MSIE (any case).
  EXPECT_EQ(InnerCount(special, "Engines", "www.google.com"), 1);
  EXPECT_EQ(InnerCount(special, "Engines", "search.yahoo.com"), 1);
  EXPECT_EQ(InnerCount(special, "Engines", "www.bing.com"), 1);
  EXPECT_EQ(InnerCount(special, "Engines", "Internet Explorer"), 2);
}

TEST(AnalysisRun, BadTimeStampGivesBadLogEntryDateText) {
  TempDir dir;
  auto sink = std::make_shared<RecordingSink>();
  auto a = NewAnalyser(sink);
  AddPattern(*a, QStringLiteral("d"), QStringLiteral("Days"), QStringLiteral("^.*$"), QStringLiteral("#date#"), true,
             false, false);
  AddLog(*a, dir, QStringLiteral("access.log"),
         "10.0.0.1 - - [12/May/2004:13:45:10 +0200] \"GET /a.html HTTP/1.1\" 200 1 \"-\" \"A\"\n"
         "10.0.0.1 - - [garbage] \"GET /b.html HTTP/1.1\" 200 1 \"-\" \"A\"\n");
  a->DoRun();
  // The line with a bad time stamp is still a hit, and #date# gives "- Bad log entry -" for it. It
  // adds nothing to the weekday dictionary.
  EXPECT_EQ(a->GetTotalHits(), 2);
  EXPECT_EQ(InnerCount(a->GetSpecialResultDict(), "Days", "2004-05-12"), 1);
  EXPECT_EQ(InnerCount(a->GetSpecialResultDict(), "Days", "- Bad log entry -"), 1);
  QXCountDictRef weekdays, months, hours, weeks;
  a->GetTSDicts(weekdays, months, hours, weeks);
  EXPECT_EQ(weekdays->Total(), 1);
}

TEST(AnalysisRun, SearchKeysFromSeveralEngines) {
  QByteArray log;
  const char *const referrers[] = {
      "https://www.google.com/search?client=safari&q=mac+backup&ie=UTF-8",
      "https://www.bing.com/search?q=plovar%20log&form=QBLH",
      "https://duckduckgo.com/?q=web+stats&ia=web",
      "https://www.ecosia.org/search?method=index&q=log+analyser",
      "https://search.naver.com/search.naver?query=%EB%A1%9C%EA%B7%B8",
      "http://www.google.de/search?hl=de&as_epq=genau+so", // "q=" is found at the end of as_epq=
      "https://www.example.com/?q=not+an+engine",
      "https://www.google.com/url?sa=t&source=web", // an engine without a query
  };
  // Each referrer becomes one hit on /a.html.
  for (const char *r : referrers)
    log += QByteArray("10.0.0.1 - - [12/May/2004:13:45:10 +0200] \"GET /a.html HTTP/1.1\" 200 1 \"") + r + "\" \"A\"\n";
  TempDir dir;
  auto sink = std::make_shared<RecordingSink>();
  auto a = NewAnalyser(sink);
  AddLog(*a, dir, QStringLiteral("access.log"), log);
  a->DoRun();
  const auto search = a->GetSearchKeys();
  // Six of the eight referrers yield a key. The non-engine site and the engine URL without a query
  // yield none, yet all eight count as referrers.
  EXPECT_EQ(Keys(search), 6);
  EXPECT_EQ(Count(search, "mac backup"), 1);
  EXPECT_EQ(Count(search, "plovar log"), 1);
  EXPECT_EQ(Count(search, "web stats"), 1);
  EXPECT_EQ(Count(search, "log analyser"), 1);
  EXPECT_EQ(Count(search, "\xEB\xA1\x9C\xEA\xB7\xB8"), 1); // bytes stay bytes
  EXPECT_EQ(Count(search, "genau so"), 1);
  EXPECT_EQ(Keys(a->GetRefererDict()), 8);
}

TEST(AnalysisRun, IllegalPatternIsReportedOnceAndTheRunGoesOn) {
  TempDir dir;
  auto sink = std::make_shared<RecordingSink>();
  auto a = NewAnalyser(sink);
  AddPattern(*a, QStringLiteral("broken"), QStringLiteral("Broken"), QStringLiteral("(unclosed"), QStringLiteral("x"),
             true, true, true);
  AddPattern(*a, QStringLiteral("all"), QStringLiteral("All"), QStringLiteral("^.*$"), QStringLiteral("request"), true,
             false, false);
  AddLog(*a, dir, QStringLiteral("access.log"), kCommonLog);
  a->DoRun();
  // The broken pattern gives exactly one message for the whole run, not one per hit.
  EXPECT_EQ(sink->messages.size(), 1) << sink->messages.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(a->GetTotalHits(), 4);
  // It makes no section, while the valid pattern beside it counts all four hits.
  EXPECT_FALSE(a->GetSpecialResultDict()->HasKey("Broken"));
  ASSERT_TRUE(a->GetSpecialResultDict()->InnerFor("All"));
  EXPECT_EQ(InnerCount(a->GetSpecialResultDict(), "All", "request"), 4);
}

TEST(AnalysisRun, ExcludedHitAfterThePeriodEndsTheFileToo) {
  // The period is applied before the exclusions, so an image dated after the end stops the file
  // like any other hit, and is not counted as skipped.
  TempDir dir;
  auto sink = std::make_shared<RecordingSink>();
  auto a = NewAnalyser(sink);
  a->SetRestrictEndDate(QStringLiteral("5/13/2004"));
  AddLog(*a, dir, QStringLiteral("a.log"),
         "10.0.0.1 - - [13/May/2004:10:00:00 +0200] \"GET /in.html HTTP/1.1\" 200 100 \"-\" \"A\"\n"
         "10.0.0.1 - - [14/May/2004:10:00:00 +0200] \"GET /late.gif HTTP/1.1\" 200 100 \"-\" \"A\"\n"
         "10.0.0.1 - - [13/May/2004:11:00:00 +0200] \"GET /in-again.html HTTP/1.1\" 200 100 \"-\" \"A\"\n");
  a->DoRun();
  // Only /in.html counts. The late .gif ends the file before it could be skipped, and the third
  // line is never read.
  EXPECT_EQ(a->GetTotalHits(), 1);
  EXPECT_EQ(a->GetTotalSkippedHits(), 0);
}
