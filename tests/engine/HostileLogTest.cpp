// Small hostile logs, one per kind of fault they used to cause, run through the engine and
// through the analyse_logs driver: both must give the same sound result.
#include "model/QXPatternAllowance.h"
#include "tests/engine/AnalysisTestSupport.h"
#include "tests/support/TestFiles.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string_view>

#include <sys/resource.h>

namespace {

/// What a run gives, as the driver writes it: totals, log-entry dates and per report kind its
/// number of keys, its total and the counts of its keys (the driver lists its top 20 keys).
struct Summary {
  // Each total starts at -1, so a run that fails or leaves a total out shows -1 and is not taken
  // for a real count of zero: FromAnalyser keeps -1 when the analyser has no result, and
  // FromDriver keeps it on failure or when the JSON lacks the key.
  double hits = -1, bytes = -1, skippedHits = -1, skippedBytes = -1;
  // Both readers give the empty string for no date: DateText turns a null QDateTime into it, and
  // QJsonValue::toString gives it for a missing key.
  QString first, last; // "yyyy-MM-dd HH:mm:ss", empty for none
  // One report: `keys` is how many distinct keys it has, `total` the sum of their counts, and
  // `counts` each listed key's count by key text. Keys missing from `counts` read as 0 through
  // CountOf.
  struct Dict {
    double keys = 0, total = 0;
    QMap<QString, double> counts;
  };
  // Keyed by report kind. FromDriver adds an entry for each kind in kKinds. FromAnalyser adds one
  // only for kinds whose dictionary exists. The accessors give 0 for a missing kind, so an absent
  // report and an empty one compare alike.
  std::map<int, Dict> dicts;

  // Gives 0 both for a kind with no entry and for a key the kind does not list. An expected 0
  // therefore holds whether the report is off, the key is absent, or the driver left it out of its
  // listed keys.
  double CountOf(int kind, const QString &key) const {
    const auto it = dicts.find(kind);
    return it == dicts.end() ? 0 : it->second.counts.value(key, 0);
  }
  // Number of distinct keys of a kind, or 0 when the summary has no entry for it.
  double KeysOf(int kind) const {
    const auto it = dicts.find(kind);
    return it == dicts.end() ? 0 : it->second.keys;
  }
  // Sum of all counts of a kind, or 0 when the summary has no entry for it.
  double TotalOf(int kind) const {
    const auto it = dicts.find(kind);
    return it == dicts.end() ? 0 : it->second.total;
  }
};

// The report kinds both readers collect. The driver's JSON keys its "dicts" object by the decimal
// text of these numbers, so a kind left off this list is never compared.
constexpr int kKinds[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 20};
// Names for the kinds the expectations below look up; each value is an entry of kKinds.
constexpr int kBrowsers = 1, kResultCodes = 2, kReferrers = 4, kURLs = 5, kSites = 7, kSpecial = 10, kWeeks = 11,
              kMonths = 12;

// Uses the same text layout as the driver's "first" and "last" fields, so engine and driver dates
// compare as strings.
QString DateText(const QDateTime &date) {
  return date.isNull() ? QString() : date.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Reads the result straight from the analyser after DoRun. Unlike the driver, it copies every key
// of each report, so CountOf sees keys the driver does not list.
Summary FromAnalyser(QXWebAnalyser &a) {
  Summary s;
  const QXAnalysisResult *result = a.myAnalysisResult.get();
  // No result object gives the all -1 summary, which then fails any expectation on the totals.
  if (!result)
    return s;
  s.hits = result->myTotalAccess;
  s.bytes = result->myTotalBytes;
  s.skippedHits = result->myTotalSkippedAccess;
  s.skippedBytes = result->myTotalSkippedBytes;
  s.first = DateText(result->myFirstLogEntryDate);
  s.last = DateText(result->myLastLogEntryDate);
  for (int kind : kKinds) {
    // A null dictionary means the result has no such report; the kind then gets no entry and reads
    // as 0 through the accessors.
    const QXCountDictRef dict = result->GetDict(kind);
    if (!dict)
      continue;
    Summary::Dict &d = s.dicts[kind];
    d.keys = dict->Count();
    d.total = dict->Total();
    // Copies every key with its count, for example all 300 "/pageN.html" keys of a 300-line log.
    for (int i = 0; i < dict->Count(); ++i)
      d.counts[dict->KeyText(i)] = dict->Value(i);
  }
  return s;
}

/// Runs the driver, with at most `addressSpace` bytes of virtual memory when that is not 0; a
/// failure is reported and gives an empty summary. With `memory` the driver's memory report goes
/// there.
Summary FromDriver(const QString &driver, const QString &log, const QString &project, rlim_t addressSpace = 0,
                   QByteArray *memory = nullptr) {
  // The options come first and the log path last: "--project file" only when there is a project,
  // and "--memory" only when a report buffer is given.
  QStringList args;
  if (!project.isEmpty())
    args << QStringLiteral("--project") << project;
  if (memory)
    args << QStringLiteral("--memory");
  args << log;
  QProcess p;
  // With a limit, the child process modifier runs in the child after the fork and before the
  // driver starts. The limit therefore binds only the driver and never this test process. Soft and
  // hard limits are set alike, so the driver cannot raise its own.
  if (addressSpace) {
    p.setChildProcessModifier([addressSpace] {
      const rlimit limit{addressSpace, addressSpace};
      setrlimit(RLIMIT_AS, &limit);
    });
  }
  p.start(driver, args);
  Summary s;
  // Waits at most 60 seconds. A timeout or a non-zero exit code is recorded as a test failure with
  // the driver's error output, and the -1 summary is returned.
  if (!p.waitForFinished(60000) || p.exitCode() != 0) {
    ADD_FAILURE() << "analyse_logs failed: " << p.readAllStandardError().toStdString();
    return s;
  }
  if (memory)
    *memory = p.readAllStandardError();
  QJsonParseError error;
  // The driver writes its summary as one JSON object on standard output; a parse error fails the
  // test and returns the -1 summary.
  const QJsonDocument json = QJsonDocument::fromJson(p.readAllStandardOutput(), &error);
  if (error.error != QJsonParseError::NoError) {
    ADD_FAILURE() << "analyse_logs wrote no valid JSON: " << error.errorString().toStdString();
    return s;
  }
  const QJsonObject o = json.object();
  s.hits = o[QStringLiteral("hits")].toDouble(-1);
  s.bytes = o[QStringLiteral("bytes")].toDouble(-1);
  s.skippedHits = o[QStringLiteral("skippedHits")].toDouble(-1);
  s.skippedBytes = o[QStringLiteral("skippedBytes")].toDouble(-1);
  s.first = o[QStringLiteral("first")].toString();
  s.last = o[QStringLiteral("last")].toString();
  const QJsonObject dicts = o[QStringLiteral("dicts")].toObject();
  for (int kind : kKinds) {
    // A kind the JSON lacks gives an empty object, so its entry reads 0 keys, 0 total and no
    // counts. The entry is still created for every kind in kKinds.
    const QJsonObject dict = dicts[QString::number(kind)].toObject();
    Summary::Dict &d = s.dicts[kind];
    d.keys = dict[QStringLiteral("keys")].toDouble();
    d.total = dict[QStringLiteral("total")].toDouble();
    // "top" is an array of two-element arrays, each holding a key text and its count.
    for (const QJsonValue &entry : dict[QStringLiteral("top")].toArray())
      d.counts[entry.toArray()[0].toString()] = entry.toArray()[1].toDouble();
  }
  return s;
}

QByteArray Hit(const char *date, const char *url, const char *bytes = "100", const char *referrer = "-",
               const char *agent = "Agent/1.0") {
  return QByteArray("10.0.0.1 - - [") + date + " +0200] \"GET " + url + " HTTP/1.1\" 200 " + bytes + " \"" + referrer +
         "\" \"" + agent + "\"";
}

// `count` lines with the same time and distinct URLs "/page0.html" up to "/page<count-1>.html",
// each of 100 bytes, so a whole read gives `count` hits and `count` URL keys.
QByteArray Lines(int count, const char *lineEnd = "\n") {
  QByteArray log;
  for (int i = 0; i < count; ++i)
    log += Hit("12/May/2004:13:45:10", ("/page" + QByteArray::number(i) + ".html").constData()) + lineEnd;
  return log;
}

/// A gzip file whose trailer check value is wrong.
QByteArray WithBadCrc(QByteArray gz) {
  // A gzip member ends with a 4-byte CRC-32 and a 4-byte length. size-8 is the first CRC byte, and
  // XOR with 0x55 always changes it, so inflating succeeds and only the check at the end fails.
  gz[gz.size() - 8] = char(gz[gz.size() - 8] ^ 0x55);
  return gz;
}

/// A gzip file of stored blocks whose text has one byte changed in the middle: it inflates
/// whole, and only the trailer's check value tells of the damage.
QByteArray DamagedInTheMiddle(const QByteArray &text, const QByteArray &from, const QByteArray &to) {
  // Level 0 writes stored blocks, so the text lies uncompressed in the file and indexOf finds it
  // there.
  QByteArray gz = TestFiles::Gzip(text, /*level=*/0);
  const qsizetype at = gz.indexOf(from);
  if (at >= 0)
    gz.replace(at, from.size(), to);
  return gz;
}

/// A second gzip member whose data starts with an invalid block.
QByteArray DamagedMember(const QByteArray &text) {
  QByteArray gz = Gzip(text);
  // The deflate reader takes bit 0 of 0xFF as the final-block flag and bits 1 and 2 as block type
  // 3, a reserved type. Inflating this member therefore fails on its first block.
  gz[10] = char(0xFF); // right after the 10-byte header
  return gz;
}

// One hostile log run through both the engine and the driver, with the same expectations applied
// to each summary.
struct Row {
  const char *name;
  QString file;
  QByteArray bytes;
  // May be null for default settings. When set, it runs once on the engine's analyser and once on
  // a separate analyser that is saved as the driver's project.
  std::function<void(QXWebAnalyser &)> setup; // saved into a project file for the driver
  std::function<void(const Summary &)> expect;
  // Exact number of messages the engine's sink must receive. The driver's messages are never
  // counted.
  int engineMessages;
  // Checked only when at least one message arrived, and only against the last one.
  const char *messageEnd = nullptr; // how the engine's message ends, when it matters
};

// Each row's bytes are written under its own name into a fresh directory by the test.
std::vector<Row> Rows() {
  const QByteArray ref = "http://ref.example/";
  std::vector<Row> rows;

  // The first line's referrer is "" while the next two carry a URL. The expectations require that
  // the third quoted field of the first line is not taken for a referrer: one referrer key with a
  // count of 2, and the agent on all 3 lines.
  rows.push_back({"a first line with an empty referrer does not decide the format", QStringLiteral("guess.log"),
                  Hit("12/May/2004:13:45:10", "/a.html", "10", "") + "\n" +
                      Hit("12/May/2004:13:45:11", "/b.html", "10", ref.constData()) + "\n" +
                      Hit("12/May/2004:13:45:12", "/c.html", "10", ref.constData()) + "\n",
                  nullptr,
                  [](const Summary &s) {
                    EXPECT_EQ(s.hits, 3);
                    EXPECT_EQ(s.CountOf(kBrowsers, QStringLiteral("Agent/1.0")), 3);
                    EXPECT_EQ(s.CountOf(kReferrers, QStringLiteral("http://ref.example/")), 2);
                    EXPECT_EQ(s.KeysOf(kReferrers), 1); // no agent taken for a referrer
                  },
                  0});

  // The file ends with a lone CR and no LF, so the last line must still be read. Four distinct
  // URLs show that CR, CR LF and LF each end exactly one line.
  rows.push_back({"CR, CR LF and LF line ends mixed", QStringLiteral("cr.log"),
                  Hit("12/May/2004:13:45:10", "/a.html") + "\r" + Hit("12/May/2004:13:45:11", "/b.html") + "\r\n" +
                      Hit("12/May/2004:13:45:12", "/c.html") + "\n" + Hit("12/May/2004:13:45:13", "/d.html") + "\r",
                  nullptr,
                  [](const Summary &s) {
                    EXPECT_EQ(s.hits, 4);
                    EXPECT_EQ(s.KeysOf(kURLs), 4);
                    EXPECT_EQ(s.CountOf(kBrowsers, QStringLiteral("Agent/1.0")), 4); // no CR left in a field
                  },
                  0});

  // All 300 lines are counted although the CRC is wrong, and the engine reports the damage in one
  // message.
  rows.push_back({"gzip with a bad check value keeps every line", QStringLiteral("crc.log.gz"),
                  WithBadCrc(Gzip(Lines(300))), nullptr,
                  [](const Summary &s) {
                    EXPECT_EQ(s.hits, 300);
                    EXPECT_EQ(s.KeysOf(kURLs), 300);
                  },
                  1});

  // Two members in a row. The second one's 50 lines are lost to its broken first block, the first
  // one's 2,000 lines all count, and one message is shown.
  rows.push_back({"gzip with a damaged second member keeps the first", QStringLiteral("members.log.gz"),
                  Gzip(Lines(2000)) + DamagedMember(Lines(50)), nullptr,
                  [](const Summary &s) { EXPECT_EQ(s.hits, 2000); }, 1});

  // The "-" query on the first line adds nothing to the URL, while the second line's query "x=1"
  // is joined to the stem with "?".
  rows.push_back({"W3C with CR LF line ends", QStringLiteral("w3c-crlf.log"),
                  "#Fields: date time c-ip cs-method cs-uri-stem cs-uri-query sc-status\r\n"
                  "2004-05-12 13:45:10 10.0.0.1 GET /a.html - 200\r\n"
                  "2004-05-12 13:45:11 10.0.0.1 GET /b.html x=1 200\r\n",
                  nullptr,
                  [](const Summary &s) {
                    EXPECT_EQ(s.hits, 2);
                    EXPECT_EQ(s.KeysOf(kResultCodes), 1); // "200", not also "200\r"
                    EXPECT_EQ(s.TotalOf(kResultCodes), 2);
                    EXPECT_EQ(s.CountOf(kURLs, QStringLiteral("/b.html?x=1")), 1);
                  },
                  0});

  // A second #Fields directive changes the layout mid-file. The "/b.html" line has two spaces, an
  // empty query field, so it gives "/b.html" without a "?".
  rows.push_back({"W3C without a query field", QStringLiteral("w3c-noquery.log"),
                  "#Fields: date time c-ip cs-method cs-uri-stem sc-status\n"
                  "2004-05-12 13:45:10 10.0.0.1 GET /a.html 200\n"
                  "#Fields: date time c-ip cs-method cs-uri-stem cs-uri-query sc-status\n"
                  "2004-05-12 13:45:11 10.0.0.1 GET /b.html  200\n" // an empty query
                  "2004-05-12 13:45:12 10.0.0.1 GET /c.html q=1 200\n",
                  nullptr,
                  [](const Summary &s) {
                    EXPECT_EQ(s.CountOf(kURLs, QStringLiteral("/a.html")), 1);
                    EXPECT_EQ(s.CountOf(kURLs, QStringLiteral("/b.html")), 1);
                    EXPECT_EQ(s.CountOf(kURLs, QStringLiteral("/c.html?q=1")), 1);
                    EXPECT_EQ(s.KeysOf(kURLs), 3);
                  },
                  0});

  // "Foo", lower-case "oct" and the number "13" are not accepted as months. Only the "May" line
  // gives a month key and sets the first date.
  rows.push_back({"unknown month names give no date", QStringLiteral("months.log"),
                  Hit("12/Foo/2004:13:45:10", "/a.html") + "\n" + Hit("12/oct/2004:13:45:10", "/b.html") + "\n" +
                      Hit("12/13/2004:13:45:10", "/c.html") + "\n" + Hit("12/May/2004:13:45:10", "/d.html") + "\n",
                  nullptr,
                  [](const Summary &s) {
                    EXPECT_EQ(s.hits, 4); // still hits, only without a date
                    EXPECT_EQ(s.KeysOf(kMonths), 1);
                    EXPECT_EQ(s.CountOf(kMonths, QStringLiteral("2004 - 05")), 1);
                    EXPECT_EQ(s.first, QStringLiteral("2004-05-12 13:45:10"));
                  },
                  0});

  // Years 10000 and 2147483647, the largest 32-bit int, give no date. Only the 2004 line lands in
  // the month and week reports and sets the last date.
  rows.push_back({"far-future years give no date", QStringLiteral("future.log"),
                  Hit("12/May/2004:13:45:10", "/a.html") + "\n" + Hit("12/May/10000:13:45:10", "/b.html") + "\n" +
                      Hit("12/May/2147483647:13:45:10", "/c.html") + "\n",
                  nullptr,
                  [](const Summary &s) {
                    EXPECT_EQ(s.hits, 3);
                    EXPECT_EQ(s.KeysOf(kMonths), 1);
                    EXPECT_EQ(s.KeysOf(kWeeks), 1);
                    EXPECT_EQ(s.CountOf(kWeeks, QStringLiteral("2004 - 20")), 1);
                    EXPECT_EQ(s.last, QStringLiteral("2004-05-12 13:45:10"));
                  },
                  0});

  // A 400-digit size and 2^64, one past the largest 64-bit unsigned value, add 0 bytes. Only the
  // third line's 100 bytes reach the total.
  rows.push_back({"a size of 400 digits counts as 0 bytes", QStringLiteral("size.log"),
                  Hit("12/May/2004:13:45:10", "/a.html", ("9" + QByteArray(399, '0')).constData()) + "\n" +
                      Hit("12/May/2004:13:45:11", "/b.html", "18446744073709551616") + "\n" +
                      Hit("12/May/2004:13:45:12", "/c.html", "100") + "\n",
                  nullptr,
                  [](const Summary &s) {
                    EXPECT_EQ(s.hits, 3);
                    EXPECT_EQ(s.bytes, 100);
                    // "Sent Data" is expected exactly once across the three lines.
                    EXPECT_EQ(s.CountOf(kSpecial, QStringLiteral("Sent Data")), 1);
                  },
                  0});

  // "%Z1" and "%GG" are not two hex digits, so they are kept as written. "%41" is decoded to "A",
  // giving "/pAq".
  rows.push_back({"invalid percent escapes stay as they stand", QStringLiteral("escapes.log"),
                  Hit("12/May/2004:13:45:10", "/p%Z1q") + "\n" + Hit("12/May/2004:13:45:11", "/p%GGq") + "\n" +
                      Hit("12/May/2004:13:45:12", "/p%41q") + "\n",
                  nullptr,
                  [](const Summary &s) {
                    EXPECT_EQ(s.KeysOf(kURLs), 3);
                    EXPECT_EQ(s.CountOf(kURLs, QStringLiteral("/p%Z1q")), 1);
                    EXPECT_EQ(s.CountOf(kURLs, QStringLiteral("/p%GGq")), 1);
                    EXPECT_EQ(s.CountOf(kURLs, QStringLiteral("/pAq")), 1);
                  },
                  0});

  // The period is a single day. The expectations count only "/in.html": 23:59:59 the day before
  // and 00:00:00 the day after fall outside. "/after.html", though dated inside, comes after a
  // line past the end and is neither counted nor skipped.
  rows.push_back({"the period applies with the time report off", QStringLiteral("period.log"),
                  Hit("11/May/2004:23:59:59", "/early.html") + "\n" + Hit("12/May/2004:10:00:00", "/in.html") + "\n" +
                      Hit("13/May/2004:00:00:00", "/late.html") + "\n" + Hit("12/May/2004:11:00:00", "/after.html") +
                      "\n",
                  [](QXWebAnalyser &a) {
                    // Turns report 8 off. The expectations check that the month report stays empty
                    // and that no first date is recorded.
                    a.SetReportProperty(8, false);
                    // Dates are given here as month/day/year.
                    a.SetRestrictStartDate(QStringLiteral("5/12/2004"));
                    a.SetRestrictEndDate(QStringLiteral("5/12/2004"));
                  },
                  [](const Summary &s) {
                    EXPECT_EQ(s.hits, 1);
                    EXPECT_EQ(s.bytes, 100);
                    EXPECT_EQ(s.skippedHits, 0);
                    EXPECT_EQ(s.CountOf(kURLs, QStringLiteral("/in.html")), 1);
                    EXPECT_EQ(s.KeysOf(kMonths), 0); // the time report stays off
                    EXPECT_TRUE(s.first.isEmpty());
                  },
                  0});

  // With a start date set, a line with no bracketed time, an unreadable time or an unknown month
  // counts neither as a hit nor as skipped. Only "/in.html" is a hit.
  rows.push_back({"lines without a readable date lie outside a period", QStringLiteral("undated.log"),
                  Hit("garbage", "/bad.html") + "\n" + Hit("12/Foo/2004:10:00:00", "/foo.html") + "\n" +
                      "10.0.0.1 - - \"GET /nostamp.html HTTP/1.1\" 200 100\n" +
                      Hit("12/May/2004:10:00:00", "/in.html") + "\n" + Hit("12/May/2004:10:00:01", "/in.gif") + "\n",
                  [](QXWebAnalyser &a) { a.SetRestrictStartDate(QStringLiteral("5/1/2004")); },
                  [](const Summary &s) {
                    EXPECT_EQ(s.hits, 1);
                    EXPECT_EQ(s.bytes, 100);
                    EXPECT_EQ(s.skippedHits, 1); // the image inside the period
                    EXPECT_EQ(s.KeysOf(kURLs), 1);
                    EXPECT_EQ(s.CountOf(kSpecial, QStringLiteral("Sent Data")), 1);
                  },
                  0});

  // 41 'a' characters and a '!'. Against the nested quantifier in "^(a+)+$" a failing match
  // backtracks through very many splits of the run, so it exceeds the engine's match limit.
  const QByteArray slow = "a" + QByteArray(40, 'a') + "!";
  rows.push_back({"a text over a pattern's match limit does not turn the pattern off", QStringLiteral("slow.log"),
                  Hit("12/May/2004:13:45:10", slow.constData()) + "\n" + Hit("12/May/2004:13:45:11", "aaaa") + "\n" +
                      Hit("12/May/2004:13:45:12", (slow + "?").constData()) + "\n" +
                      Hit("12/May/2004:13:45:13", slow.constData()) + "\n" + Hit("12/May/2004:13:45:14", "aa") + "\n",
                  [](QXWebAnalyser &a) {
                    // The expectations show the pattern still matching "aaaa" and "aa" after the
                    // two slow texts, and the engine showing one message.
                    a.AddSpecialPattern(QStringLiteral("runs of a"), QStringLiteral("Slow"), QStringLiteral("^(a+)+$"),
                                        QStringLiteral("only a"), true, false, false);
                  },
                  [](const Summary &s) {
                    EXPECT_EQ(s.hits, 5);
                    EXPECT_EQ(s.CountOf(kSpecial, QStringLiteral("Slow")), 2); // "aaaa" and "aa"
                  },
                  1});

  // Real log layouts.
  QByteArray stray;
  // The directive follows the third line. All 22 lines must still count as combined-format hits
  // with 100 bytes each, 2,200 in total.
  for (int i = 0; i < 22; ++i) {
    stray += Hit("12/May/2004:13:45:10", ("/s" + QByteArray::number(i) + ".html").constData()) + "\n";
    // Only once, after i == 2.
    if (i == 2)
      stray += "#Fields: date time c-ip cs-method cs-uri-stem sc-status\n";
  }
  // The directive line itself must be neither a hit nor a URL key, as shown by the counts of 22.
  rows.push_back({"a stray directive in a combined log", QStringLiteral("stray.log"), stray, nullptr,
                  [](const Summary &s) {
                    EXPECT_EQ(s.hits, 22);
                    EXPECT_EQ(s.bytes, 2200);
                    EXPECT_EQ(s.KeysOf(kURLs), 22);
                    EXPECT_EQ(s.CountOf(kBrowsers, QStringLiteral("Agent/1.0")), 22);
                  },
                  0});

  // Referrers and agents written as "" count nowhere. Only the "/d.html" line gives a referrer,
  // the third line's "" agent gives no browser key, and "" is never taken for a site.
  rows.push_back({"empty referrers and agents written as \"\"", QStringLiteral("curl.log"),
                  Hit("12/May/2004:13:45:10", "/a.html", "10", "", "curl/8.5.0") + "\n" +
                      Hit("12/May/2004:13:45:11", "/b.html", "10", "", "Wget/1.21") + "\n" +
                      Hit("12/May/2004:13:45:12", "/c.html", "10", "", "") + "\n" +
                      Hit("12/May/2004:13:45:13", "/d.html", "10", ref.constData()) + "\n",
                  nullptr,
                  [](const Summary &s) {
                    EXPECT_EQ(s.hits, 4);
                    EXPECT_EQ(s.KeysOf(kSites), 0);
                    EXPECT_EQ(s.KeysOf(kReferrers), 1);
                    EXPECT_EQ(s.CountOf(kReferrers, QStringLiteral("http://ref.example/")), 1);
                    EXPECT_EQ(s.CountOf(kBrowsers, QStringLiteral("curl/8.5.0")), 1);
                    EXPECT_EQ(s.CountOf(kBrowsers, QStringLiteral("Wget/1.21")), 1);
                    EXPECT_EQ(s.CountOf(kBrowsers, QStringLiteral("Agent/1.0")), 1);
                  },
                  0});

  // nginx's default: the combined fields and the forwarded-for address.
  rows.push_back({"nginx's main layout", QStringLiteral("nginx.log"),
                  Hit("12/May/2004:13:45:10", "/a.html", "10", ref.constData()) + " \"-\"\n" +
                      Hit("12/May/2004:13:45:11", "/b.html", "10") + " \"10.1.2.3, 10.0.0.1\"\n" +
                      Hit("12/May/2004:13:45:12", "/c.html", "10", ref.constData(), "curl/8.5.0") + " \"-\"\n",
                  nullptr,
                  [](const Summary &s) {
                    // The trailing forwarded-for field is not read as an agent or a site. Browser
                    // keys are only "Agent/1.0" twice and "curl/8.5.0" once, and there are no
                    // sites.
                    EXPECT_EQ(s.hits, 3);
                    EXPECT_EQ(s.bytes, 30);
                    EXPECT_EQ(s.KeysOf(kSites), 0);
                    EXPECT_EQ(s.KeysOf(kReferrers), 1);
                    EXPECT_EQ(s.CountOf(kReferrers, QStringLiteral("http://ref.example/")), 2);
                    EXPECT_EQ(s.KeysOf(kBrowsers), 2);
                    EXPECT_EQ(s.CountOf(kBrowsers, QStringLiteral("Agent/1.0")), 2);
                  },
                  0});

  // nginx's main layout with forwarded-for and gzip ratio (11 fields), with timings and a request
  // id (13), and Traefik's default access log (13): the combined fields, then trailing ones.
  rows.push_back({"the combined fields and two or more trailing ones", QStringLiteral("trailing.log"),
                  "203.0.113.7 - - [12/May/2004:13:45:10 +0200] \"GET /a.html HTTP/1.1\" 200 10 "
                  "\"http://ref.example/\" \"Mozilla/5.0 (X11; Linux x86_64)\" \"10.1.2.3, 10.0.0.1\" 2.47\n"
                  "203.0.113.7 - - [12/May/2004:13:45:11 +0200] \"GET /b.html HTTP/1.1\" 200 10 \"-\" "
                  "\"Mozilla/5.0 (X11; Linux x86_64)\" \"-\" -\n"
                  "203.0.113.8 - - [12/May/2004:13:45:12 +0200] \"GET /c.html HTTP/1.1\" 200 10 "
                  "\"http://ref.example/\" \"curl/8.5.0\" \"-\" rt=0.052 urt=\"0.050\" 9f2b0c6d1e7a4b3c8d5e6f7a8b9c0d1e\n"
                  "203.0.113.8 - - [12/May/2004:13:45:13 +0200] \"GET /d.html HTTP/1.1\" 200 10 \"\" \"curl/8.5.0\" "
                  "\"-\" rt=0.004 urt=\"-\" 0c1d2e3f4a5b6c7d8e9f0a1b2c3d4e5f\n"
                  "192.0.2.10 - alice [12/May/2004:13:45:14 +0000] \"GET /e.html HTTP/1.1\" 200 10 \"-\" "
                  "\"Go-http-client/1.1\" 42 \"web@docker\" \"http://172.18.0.5:80\" 3ms\n"
                  "192.0.2.10 - - [12/May/2004:13:45:15 +0000] \"GET /f.html HTTP/1.1\" 304 0 "
                  "\"https://www.other.example/x?a=b:c\" \"Go-http-client/1.1\" 43 \"web@docker\" "
                  "\"http://172.18.0.5:80\" 1ms\n",
                  nullptr,
                  [](const Summary &s) {
                    // The 304 line sends 0 bytes, so the total is 50, not 60. The "" and "-"
                    // referrers are not counted. Trailing fields such as "3ms" or a request id
                    // never become browsers or sites.
                    EXPECT_EQ(s.hits, 6);
                    EXPECT_EQ(s.bytes, 50);
                    EXPECT_EQ(s.KeysOf(kSites), 0);
                    EXPECT_EQ(s.KeysOf(kReferrers), 2);
                    EXPECT_EQ(s.CountOf(kReferrers, QStringLiteral("http://ref.example/")), 2);
                    EXPECT_EQ(s.CountOf(kReferrers, QStringLiteral("https://www.other.example/x?a=b:c")), 1);
                    EXPECT_EQ(s.KeysOf(kBrowsers), 3);
                    EXPECT_EQ(s.CountOf(kBrowsers, QStringLiteral("Mozilla/5.0 (X11; Linux x86_64)")), 2);
                    EXPECT_EQ(s.CountOf(kBrowsers, QStringLiteral("curl/8.5.0")), 2);
                    EXPECT_EQ(s.CountOf(kBrowsers, QStringLiteral("Go-http-client/1.1")), 2);
                  },
                  0});

  // Here the site sits between the size and the referrer. A site of "-" counts as no site, while
  // the referrer and agent after it are still read.
  rows.push_back({"the ten-field layout with a site", QStringLiteral("sites.log"),
                  "10.0.0.1 - - [12/May/2004:13:45:10 +0200] \"GET /a.html HTTP/1.1\" 200 10 www.site.example "
                  "\"http://ref.example/\" \"Agent/1.0\"\n"
                  "10.0.0.1 - - [12/May/2004:13:45:11 +0200] \"GET /b.html HTTP/1.1\" 200 10 - \"-\" \"curl/8.5.0\"\n",
                  nullptr,
                  [](const Summary &s) {
                    EXPECT_EQ(s.hits, 2);
                    EXPECT_EQ(s.CountOf(kSites, QStringLiteral("www.site.example")), 1);
                    EXPECT_EQ(s.KeysOf(kReferrers), 1);
                    EXPECT_EQ(s.CountOf(kReferrers, QStringLiteral("http://ref.example/")), 1);
                    EXPECT_EQ(s.CountOf(kBrowsers, QStringLiteral("Agent/1.0")), 1);
                    EXPECT_EQ(s.CountOf(kBrowsers, QStringLiteral("curl/8.5.0")), 1);
                  },
                  0});

  // nginx's main layout with forwarded-for (10 fields), then with timings and a request id (13),
  // where most agents are "-" or "": a referrer at index 7 tells it from the layout with a site.
  // The line whose referrer and agent are both "-" fits either layout and is outvoted.
  for (const char *trailing : {"", " rt=0.052 urt=\"0.050\" 9f2b0c6d1e7a4b3c8d5e6f7a8b9c0d1e"}) {
    // The loop runs twice, once without trailing fields and once with three. Both rows share a
    // file name, and the test writes each into a fresh directory.
    const QByteArray tail = trailing;
    rows.push_back(
        {*trailing ? "nginx with forwarded-for and timings, agents \"-\" and \"\""
                   : "nginx with forwarded-for, agents \"-\" and \"\"",
         QStringLiteral("nginx-agents.log"),
         Hit("12/May/2004:13:45:10", "/a.html", "10", ref.constData(), "-") + " \"10.1.2.3, 10.0.0.1\"" + tail + "\n" +
             Hit("12/May/2004:13:45:11", "/b.html", "10", ref.constData(), "") + " \"10.1.2.3\"" + tail + "\n" +
             Hit("12/May/2004:13:45:12", "/c.html", "10", "https://www.other.example/x?a=b:c", "-") + " \"-\"" + tail +
             "\n" + Hit("12/May/2004:13:45:13", "/d.html", "10", "-", "-") + " \"10.9.9.9\"" + tail + "\n" +
             Hit("12/May/2004:13:45:14", "/e.html", "10", "-", "curl/8.5.0") + " \"-\"" + tail + "\n",
         nullptr,
         [](const Summary &s) {
           // Neither pass counts a forwarded-for address as a browser or a site. Agents "-" and ""
           // give no browser key, so "curl/8.5.0" is the only one counted.
           EXPECT_EQ(s.hits, 5);
           EXPECT_EQ(s.bytes, 50);
           EXPECT_EQ(s.KeysOf(kSites), 0);
           EXPECT_EQ(s.KeysOf(kReferrers), 2);
           EXPECT_EQ(s.CountOf(kReferrers, QStringLiteral("http://ref.example/")), 2);
           EXPECT_EQ(s.CountOf(kReferrers, QStringLiteral("https://www.other.example/x?a=b:c")), 1);
           EXPECT_EQ(s.CountOf(kBrowsers, QStringLiteral("curl/8.5.0")), 1);
           EXPECT_EQ(s.CountOf(kBrowsers, QStringLiteral("10.1.2.3, 10.0.0.1")), 0);
           EXPECT_EQ(s.CountOf(kBrowsers, QStringLiteral("10.1.2.3")), 0);
           EXPECT_EQ(s.CountOf(kBrowsers, QStringLiteral("10.9.9.9")), 0);
         },
         0});
  }

  // A port is no scheme: the layout with a site keeps its sites, agents "-" included.
  rows.push_back(
      {"the ten-field layout with sites with ports", QStringLiteral("ports.log"),
       "10.0.0.1 - - [12/May/2004:13:45:10 +0200] \"GET /a.html HTTP/1.1\" 200 10 www.site.example:8080 "
       "\"http://ref.example/\" \"Agent/1.0\"\n"
       "10.0.0.1 - - [12/May/2004:13:45:11 +0200] \"GET /b.html HTTP/1.1\" 200 10 localhost:8080 \"-\" \"-\"\n"
       "10.0.0.1 - - [12/May/2004:13:45:12 +0200] \"GET /c.html HTTP/1.1\" 200 10 localhost:8080 \"\" "
       "\"curl/8.5.0\"\n",
       nullptr,
       [](const Summary &s) {
         // Sites keep their ports and "localhost:8080" counts twice. The agent "-" and the
         // referrers "-" and "" are left out of their reports.
         EXPECT_EQ(s.hits, 3);
         EXPECT_EQ(s.KeysOf(kSites), 2);
         EXPECT_EQ(s.CountOf(kSites, QStringLiteral("www.site.example:8080")), 1);
         EXPECT_EQ(s.CountOf(kSites, QStringLiteral("localhost:8080")), 2);
         EXPECT_EQ(s.KeysOf(kReferrers), 1);
         EXPECT_EQ(s.CountOf(kReferrers, QStringLiteral("http://ref.example/")), 1);
         EXPECT_EQ(s.CountOf(kBrowsers, QStringLiteral("Agent/1.0")), 1);
         EXPECT_EQ(s.CountOf(kBrowsers, QStringLiteral("curl/8.5.0")), 1);
       },
       0});

  // An IP address is a site, bare or in brackets, with or without a port, in any letter case:
  // sites stay in Servers, referrers in Referrers, agents in Browsers.
  for (const bool gzip : {false, true}) {
    // The same ten lines are run as plain text and gzip-compressed, with the same expectations.
    QByteArray log;
    // Appends one ten-field line with the given site, referrer and agent, and the fixed time,
    // request and size.
    const auto line = [&log](const char *site, const char *referrer, const char *agent) {
      log += QByteArray("10.0.0.1 - - [12/May/2004:13:45:10 +0200] \"GET /a.html HTTP/1.1\" 200 10 ") + site + " \"" +
             referrer + "\" \"" + agent + "\"\n";
    };
    // "fe80::1" here and "[fe80::1]" below count as one site, while "FE80::1" keeps its own key,
    // so 10 lines give 9 site keys.
    line("fe80::1", "http://[fe80::1]/", "Agent/1.0");
    line("FE80::1", "-", "curl/8.5.0");
    line("FD00::5", ref.constData(), "Agent/1.0");
    line("[fe80::1]", ref.constData(), "Agent/1.0");
    line("[::1]:8080", "http://[::1]:8080/", "Agent/1.0");
    line("[2001:db8::1]:443", "-", "Agent/1.0");
    line("2001:db8::1", "", "Agent/1.0");
    // The only line with agent "-", which gives no browser key. That leaves "Agent/1.0" on 7 lines
    // and "curl/8.5.0" on 2.
    line("::ffff:10.0.0.1", "-", "-");
    line("fe80::1%eth0", "-", "Agent/1.0");
    line("10.0.0.1:8080", ref.constData(), "curl/8.5.0");
    rows.push_back(
        {gzip ? "the ten-field layout with IP address sites, gzip" : "the ten-field layout with IP address sites",
         gzip ? QStringLiteral("ip-sites.log.gz") : QStringLiteral("ip-sites.log"), gzip ? Gzip(log) : log, nullptr,
         [](const Summary &s) {
           EXPECT_EQ(s.hits, 10);
           EXPECT_EQ(s.KeysOf(kSites), 9);
           // Twice: the bare form and the bracketed form without a port.
           EXPECT_EQ(s.CountOf(kSites, QStringLiteral("fe80::1")), 2);
           for (const char *site : {"FE80::1", "FD00::5", "[::1]:8080", "[2001:db8::1]:443", "2001:db8::1",
                                    "::ffff:10.0.0.1", "fe80::1%eth0", "10.0.0.1:8080"})
             EXPECT_EQ(s.CountOf(kSites, QString::fromLatin1(site)), 1) << site;
           // Three referrer keys: the plain URL on three lines and the two URLs whose host is a
           // bracketed IPv6 address.
           EXPECT_EQ(s.KeysOf(kReferrers), 3);
           EXPECT_EQ(s.CountOf(kReferrers, QStringLiteral("http://ref.example/")), 3);
           EXPECT_EQ(s.CountOf(kReferrers, QStringLiteral("http://[fe80::1]/")), 1);
           EXPECT_EQ(s.CountOf(kReferrers, QStringLiteral("http://[::1]:8080/")), 1);
           EXPECT_EQ(s.KeysOf(kBrowsers), 2);
           EXPECT_EQ(s.CountOf(kBrowsers, QStringLiteral("Agent/1.0")), 7);
           EXPECT_EQ(s.CountOf(kBrowsers, QStringLiteral("curl/8.5.0")), 2);
         },
         0});
  }

  // A result repeating its group 10,000 times: 70 KB for a short request, 4 GB for a long one;
  // neither stays within the bound. Doubling a short request does, a long one does not.
  const QByteArray longURL = "/" + QByteArray(400 * 1024, 'x');
  // Each pattern turns every URL into a result built from copies of it. The expectations refuse
  // every "Grow" result and the long URLs' "Double" results, and keep only "/a.html/a.html". Each
  // of the two patterns shows a message.
  rows.push_back({"a pattern's result stays in proportion to its text", QStringLiteral("grow.log"),
                  Hit("12/May/2004:13:45:10", longURL.constData()) + "\n" + Hit("12/May/2004:13:45:11", "/a.html") +
                      "\n" + Hit("12/May/2004:13:45:12", (longURL + "y").constData()) + "\n",
                  [](QXWebAnalyser &a) {
                    a.AddSpecialPattern(QStringLiteral("repeat"), QStringLiteral("Grow"), QStringLiteral("(.*)"),
                                        QStringLiteral("\\1").repeated(10000), true, false, false);
                    a.AddSpecialPattern(QStringLiteral("double"), QStringLiteral("Double"), QStringLiteral("(.*)"),
                                        QStringLiteral("\\1\\1"), true, false, false);
                  },
                  [](const Summary &s) {
                    EXPECT_EQ(s.hits, 3);
                    EXPECT_EQ(s.KeysOf(kURLs), 3);
                    EXPECT_EQ(s.CountOf(kSpecial, QStringLiteral("Grow")), 0);
                    // The long URLs' doubled results are refused although "/a.html" is not.
                    EXPECT_EQ(s.CountOf(kSpecial, QStringLiteral("Double")), 1); // "/a.html/a.html" only
                  },
                  2, "' makes some texts too long; they are counted as not matching"});

  // 20 'a' characters and a '!'.
  const QByteArray slowURL = "/" + QByteArray(20, 'a') + "!";
  rows.push_back({"a pattern cannot raise its match limit", QStringLiteral("raise.log"),
                  Hit("12/May/2004:13:45:10", slowURL.constData()) + "\n" + Hit("12/May/2004:13:45:11", "/aaaa") + "\n",
                  [](QXWebAnalyser &a) {
                    // The leading "(*LIMIT_MATCH=...)" asks the regex library for a higher match
                    // limit. The expected single message and the single "Slow" match show the
                    // engine's limit still applies.
                    a.AddSpecialPattern(QStringLiteral("runs of a"), QStringLiteral("Slow"),
                                        QStringLiteral("(*LIMIT_MATCH=1000000000)^/(a+)+$"), QStringLiteral("only a"),
                                        true, false, false);
                  },
                  [](const Summary &s) {
                    EXPECT_EQ(s.hits, 2);
                    EXPECT_EQ(s.CountOf(kSpecial, QStringLiteral("Slow")), 1); // "/aaaa"
                  },
                  1, "' takes too long on some texts; they are counted as not matching"});

  // The check value is read at the end of the data: the damaged line has been counted by then.
  rows.push_back({"gzip damaged in the middle counts the damaged part and says so", QStringLiteral("middle.log.gz"),
                  DamagedInTheMiddle(Lines(300), "/page150.html", "/page151.html"), nullptr,
                  [](const Summary &s) {
                    // All 300 lines count, but one URL key is gone: "/page151.html" counts twice,
                    // once for its own line and once for the damaged one.
                    EXPECT_EQ(s.hits, 300);
                    EXPECT_EQ(s.KeysOf(kURLs), 299);
                    EXPECT_EQ(s.CountOf(kURLs, QStringLiteral("/page151.html")), 2); // the damaged line's text
                  },
                  1, "(incorrect data check). The counts of this file may include lines from the damaged part."});
  return rows;
}

// Each row is run twice, first by an analyser inside this process and then by the analyse_logs
// driver on the same file. The row's expectations are applied to both summaries.
TEST(HostileLogs, EachFixtureGivesTheSoundResultThroughTheEngineAndTheDriver) {
  const QString driver = TestFiles::AnalyseLogsDriver();
  // Fails the whole test, not each row, when the driver was not built.
  ASSERT_FALSE(driver.isEmpty()) << "analyse_logs not built";
  for (const Row &row : Rows()) {
    SCOPED_TRACE(row.name);
    // A fresh directory per row, so rows that share a file name do not meet.
    TempDir dir;
    const QString log = dir.write(row.file, row.bytes);

    auto sink = std::make_shared<RecordingSink>();
    // NewAnalyser attaches the recording sink, so every message of this run lands in
    // sink->messages.
    auto a = NewAnalyser(sink);
    if (row.setup)
      row.setup(*a);
    a->AddLogfile(QXFileRef::Create(log));
    // The summary is read only after DoRun has returned.
    a->DoRun();
    {
      SCOPED_TRACE("engine");
      row.expect(FromAnalyser(*a));
      // On a mismatch the messages are printed joined by '|'.
      EXPECT_EQ(sink->messages.size(), row.engineMessages) << sink->messages.join(QLatin1Char('|')).toStdString();
      // Checks the end of the last message only, since the start names the pattern or file.
      if (row.messageEnd && !sink->messages.isEmpty()) {
        EXPECT_TRUE(sink->messages.last().endsWith(QLatin1String(row.messageEnd)))
            << sink->messages.last().toStdString();
      }
    }

    QString project;
    if (row.setup) {
      // A separate analyser given only the row's setup and never a log file, saved as the project
      // the driver reads.
      auto settings = NewAnalyser(sink);
      row.setup(*settings);
      QXFileRefRef file = QXFileRef::Create(dir.file(QStringLiteral("settings.prp")));
      // ASSERT_TRUE ends the whole test when the project cannot be saved.
      ASSERT_TRUE(settings->SaveToFile(file));
      project = file->Path();
    }
    SCOPED_TRACE("analyse_logs");
    // The driver runs without an address-space limit here.
    row.expect(FromDriver(driver, log, project));
  }
}

// Distinct texts each with a result of their own: before results were bounded by their text, a
// result repeating a 100-byte request 10,000 times kept 1 MiB per request (3.8 GB for 3,000).
TEST(HostileLogs, DistinctPatternResultsStayInProportionToTheLog) {
#if defined(__SANITIZE_ADDRESS__)
  // Skipped under AddressSanitizer, whose reserved address space alone would exceed the limit set
  // below.
  GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit";
#else
  const QString driver = TestFiles::AnalyseLogsDriver();
  ASSERT_FALSE(driver.isEmpty()) << "analyse_logs not built";
  // 5,000 requests of exactly 100 bytes each.
  constexpr int kRequests = 5000;
  QByteArray log;
  for (int i = 0; i < kRequests; ++i) {
    QByteArray url = "/distinct/" + QByteArray::number(i).rightJustified(6, '0') + "/";
    url += QByteArray(100 - url.size(), 'p');
    log += Hit("12/May/2004:13:45:10", url.constData()) + "\n";
  }
  TempDir dir;
  const QString path = dir.write(QStringLiteral("distinct.log"), log);
  // Two result layouts. Ten thousand copies of the request are refused for every request, while
  // two copies are kept for all 5,000.
  const struct {
    const char *name;
    QString result;
    double matches;
  } rows[] = {
      {"every result too long", QStringLiteral("\\1").repeated(10000), 0},
      {"every result within the bound", QStringLiteral("\\1\\1"), kRequests},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.name);
    auto settings = NewAnalyser(std::make_shared<RecordingSink>());
    // One pattern matching the whole of each text, with the row's result.
    settings->AddSpecialPattern(QStringLiteral("repeat"), QStringLiteral("Repeat"), QStringLiteral("(.*)"), row.result,
                                true, false, false);
    // Both rows write the same project path; each row saves before its own driver run.
    QXFileRefRef project = QXFileRef::Create(dir.file(QStringLiteral("repeat.prp")));
    ASSERT_TRUE(settings->SaveToFile(project));
    // The driver runs under 1536 << 20 bytes, 1.5 GiB, of address space. Any error or over-limit
    // failure would fail the driver call and leave -1 totals.
    const Summary s = FromDriver(driver, path, project->Path(), rlim_t(1536) << 20);
    EXPECT_EQ(s.hits, kRequests);
    EXPECT_EQ(s.KeysOf(kURLs), kRequests);
    EXPECT_EQ(s.CountOf(kSpecial, QStringLiteral("Repeat")), row.matches);
  }
#endif
}

// One pattern adding 4 KiB to each of many distinct requests: past the run's allowance a new
// result counts as not matching, told once in each run; results already counted still count,
// and every other report is whole.
TEST(HostileLogs, NewPatternResultsPastTheRunsAllowanceCountAsNotMatching) {
  // 30,000 distinct requests, followed by 10 that repeat the first ones.
  constexpr int kRequests = 30000;
  constexpr int kRepeated = 10;
  QByteArray log;
  // "/a" and a seven-digit index, for example "/a0000007": 9 bytes.
  auto url = [](int i) { return "/a" + QByteArray::number(i).rightJustified(7, '0'); };
  for (int i = 0; i < kRequests; ++i)
    log += Hit("12/May/2004:13:45:10", url(i).constData()) + "\n";
  // The first requests again, after the allowance is spent.
  for (int i = 0; i < kRepeated; ++i)
    log += Hit("12/May/2004:13:45:11", url(i).constData()) + "\n";
  TempDir dir;
  const QString path = dir.write(QStringLiteral("long-results.log"), log);
  auto sink = std::make_shared<RecordingSink>();
  auto a = NewAnalyser(sink);
  // Each result is the 9-byte request followed by 4,090 'x' characters, 4,099 bytes in all.
  a->AddSpecialPattern(QStringLiteral("long"), QStringLiteral("Long"), QStringLiteral("(.*)"),
                       QStringLiteral("\\1") + QString(4090, QLatin1Char('x')), true, false, false);
  a->AddLogfile(QXFileRef::Create(path));
  // Each result keeps about 4.1 KB; the allowance is 64 MiB and 4 bytes per log byte.
  const double perResult = 4099 + 2 * QXPatternAllowance::kEntryBytes;
  // The count that the allowance's fixed part alone would hold. Keeping no more than this would
  // mean the part that grows with the bytes read went unused.
  const double least = double(QXPatternAllowance::kFixedBytes) / perResult;
  // One analyser run twice. Each run starts over, so the totals and the one message must be the
  // same in both.
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    sink->messages.clear();
    a->DoRun();
    const Summary s = FromAnalyser(*a);
    EXPECT_EQ(s.hits, kRequests + kRepeated);
    // All 30,000 distinct URLs still count in the URL report, however many pattern results are
    // refused.
    EXPECT_EQ(s.KeysOf(kURLs), kRequests);
    const QXCountDictRef long_ = a->GetSpecialResultDict()->InnerFor("Long");
    ASSERT_TRUE(long_);
    EXPECT_GT(long_->Count(), least);
    EXPECT_LT(long_->Count(), kRequests);
    // The 10 repeats are of results kept early, so each adds to its existing key instead of being
    // refused. The total is therefore exactly 10 above the key count.
    EXPECT_EQ(long_->Total(), long_->Count() + kRepeated);
    // The kept result for "/a0000000", which the first and the repeated line both give, hence the
    // count of 2.
    const std::string first = url(0).toStdString() + std::string(4090, 'x');
    EXPECT_EQ(long_->CountOf(first), 2);
    // Exactly one message per run, however many results are refused in it.
    EXPECT_EQ(sink->messages,
              QStringList{QStringLiteral("The special patterns have found more results than this run can keep; "
                                         "further new results are counted as not matching")});
  }
}

// Two runs of one analyser whose patterns keep more than a small allowance: memories alone,
// results that come once memories have filled it and still fit, and results past it. Each run
// starts from nothing kept and holds what its patterns keep within the one allowance, the
// memories charged what they hold; memories are forgotten, for the rest of the run, before a
// result is refused, which happens only when the results alone leave no room for it; the second
// run counts what the first did.
TEST(HostileLogs, EachRunHoldsWhatItsPatternsKeepWithinOneAllowance) {
  using Part = QXPatternAllowance::Part;
  // 3,000 lines, each with a distinct request "/rNNNNNNN", referrer and agent, and a size of 1
  // byte.
  constexpr int kLines = 3000;
  QByteArray log;
  for (int i = 0; i < kLines; ++i) {
    const QByteArray n = QByteArray::number(i).rightJustified(7, '0');
    log += Hit("12/May/2004:13:45:10", ("/r" + n).constData(), "1", ("https://ref.example/" + n).constData(),
               ("agent/" + n).constData()) +
           "\n";
  }
  TempDir dir;
  const QString path = dir.write(QStringLiteral("distinct.log"), log);
  // The longest text a pattern is given is the referrer.
  const uint64_t longestText = std::string_view("https://ref.example/0000000").size();
  // Records each message and then calls `look`, so the allowance can be read at the moment of the
  // message. `look` is set before any run, since calling an empty std::function throws
  // std::bad_function_call.
  struct AtMessage : RecordingSink {
    std::function<void()> look;
    void ShowMessage(const QString &text) override {
      RecordingSink::ShowMessage(text);
      look();
    }
  };
  // Patterns adding a tail to the texts they match, and patterns that match nothing (and
  // remember every text). The allowance grows by about 440 bytes a line to some 1.4 MB; the
  // requests of the last 1,000 lines with a tail of 800 bytes keep some 900 KB of results.
  const struct {
    const char *name;
    // How many patterns add `tail` bytes to what their `pattern` captures.
    int growing;
    QString pattern;
    int tail;
    // How many patterns match nothing. Their match memories are what the "memories alone" row
    // fills the allowance with.
    int matchingNothing;
    int results; // of the first growing pattern; -1 for some, not all
  } rows[] = {
      {"memories alone", 0, {}, 0, 10, 0},
      {"results after memories", 1, QStringLiteral("^(/r0002.*)$"), 800, 9, 1000},
      {"results past it", 10, QStringLiteral("(.*)"), 200, 0, -1},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.name);
    auto sink = std::make_shared<AtMessage>();
    auto a = NewAnalyser(sink);
    // AddPattern is the shared test helper; here every pattern gets the same three trailing flags.
    for (int p = 0; p < row.growing; ++p)
      AddPattern(*a, QStringLiteral("G%1").arg(p), QStringLiteral("G%1").arg(p), row.pattern,
                 QStringLiteral("\\1") + QString(row.tail, QLatin1Char('t')), true, true, true);
    for (int p = 0; p < row.matchingNothing; ++p)
      AddPattern(*a, QStringLiteral("N%1").arg(p), QStringLiteral("N%1").arg(p), QStringLiteral("^never$"),
                 QStringLiteral("x"), true, true, true);
    // Counted after all patterns are added, for the bound on remembered texts.
    const size_t patterns = a->mySpecialPatterns.size();
    // Replaced by a much smaller allowance before the log is added and before either run, so the
    // 3,000 lines overrun it.
    a->PatternAllowance() = QXPatternAllowance(64 * 1024);
    a->AddLogfile(QXFileRef::Create(path));
    const QXPatternAllowance &allowance = a->PatternAllowance();
    // The bytes all patterns' memories hold now, to compare with what the allowance charges for
    // memory.
    auto memories = [&] {
      uint64_t bytes = 0;
      for (const auto &pattern : a->mySpecialPatterns)
        bytes += pattern->MemoryBytes();
      return bytes;
    };
    // The number of texts the patterns remember over the request, referrer and agent kinds. Each
    // pattern sees three texts a line, at most patterns * 3 * 3,000.
    auto remembered = [&] {
      size_t inputs = 0;
      for (const auto &pattern : a->mySpecialPatterns)
        for (int32_t kind : {QXMatchPattern::kRequest, QXMatchPattern::kReferrer, QXMatchPattern::kBrowser})
          inputs += pattern->CacheSize(kind);
      return inputs;
    };
    uint64_t memoriesAtMessage = 0, chargedAtMessage = 0, roomAtMessage = 0;
    // Records, at the moment of the message, what memories hold and are charged, and how much room
    // the results leave under the limit.
    sink->look = [&] {
      memoriesAtMessage = memories();
      chargedAtMessage = allowance.Kept(Part::Memory);
      roomAtMessage = allowance.Limit() - allowance.Kept(Part::Results);
    };
    std::map<QString, QMap<QString, double>> counted[2];
    for (int run = 0; run < 2; ++run) {
      SCOPED_TRACE(run);
      sink->messages.clear();
      a->DoRun();
      // Whatever is refused, what the run keeps ends within the limit.
      EXPECT_LE(allowance.Kept(), allowance.Limit());
      // The memory charge always matches what the memories really hold after a run.
      EXPECT_EQ(allowance.Kept(Part::Memory), memories());
      // Memories that gave way to a result take nothing more in the run.
      if (row.growing > 0) {
        EXPECT_EQ(memories(), 0u);
      }
      // The third row, whose ten growing patterns overrun the allowance, expects exactly one
      // message per run.
      if (row.results < 0) {
        ASSERT_EQ(sink->messages,
                  QStringList{QStringLiteral("The special patterns have found more results than this run can keep; "
                                             "further new results are counted as not matching")});
        // When a result was refused, memories had already been forgotten and their charge dropped
        // to zero.
        EXPECT_EQ(memoriesAtMessage, 0u);
        EXPECT_EQ(chargedAtMessage, 0u);
        // A result is refused only when the remaining room is smaller than the largest possible
        // entry: the 27-byte referrer, plus the 200-byte tail, plus two entry overheads.
        EXPECT_LT(roomAtMessage, longestText + row.tail + 2 * QXPatternAllowance::kEntryBytes);
      } else {
        // The first two rows fit: no message. Memories did not keep every text, yet more than half
        // the allowance is in use.
        EXPECT_TRUE(sink->messages.isEmpty());
        EXPECT_LT(remembered(), patterns * 3 * kLines);
        EXPECT_GT(allowance.Kept(), allowance.Limit() / 2);
      }
      const QXCountDictRef special = a->GetSpecialResultDict();
      ASSERT_TRUE(special);
      for (int i = 0; i < special->Count(); ++i) {
        // InnerAt may give null for a key without an inner report; such keys add nothing to
        // `counted`.
        if (const QXCountDictRef &inner = special->InnerAt(i))
          for (int k = 0; k < inner->Count(); ++k)
            counted[run][special->KeyText(i)][inner->KeyText(k)] = inner->Value(k);
      }
      // Each run counts the 3,000 lines afresh, not on top of the previous run.
      EXPECT_EQ(a->GetTotalHits(), kLines);
    }
    // The second run must keep exactly the results and counts the first did.
    EXPECT_EQ(counted[1], counted[0]);
    // How many distinct results G0 kept in the first run.
    const qsizetype results = counted[0][QStringLiteral("G0")].size();
    if (row.results < 0) {
      // For the overrunning row: some results kept, but fewer than its three texts on each of the
      // 3,000 lines.
      EXPECT_GT(results, 0);
      EXPECT_LT(results, 3 * kLines);
    } else {
      EXPECT_EQ(results, row.results);
    }
  }
}

// Many patterns over distinct short lines, and one pattern adding 4 KiB to each of 150,000
// distinct requests, under a 768 MiB address-space limit: each used to keep every result and
// every input for each pattern (1.3 GB and 3.8 GB of results), and now ends normally.
TEST(HostileLogs, AllPatternResultsOfARunStayInProportionToTheLog) {
#if defined(__SANITIZE_ADDRESS__)
  // Skipped under AddressSanitizer, whose reserved address space alone would exceed the limit set
  // below.
  GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit";
#else
  const QString driver = TestFiles::AnalyseLogsDriver();
  ASSERT_FALSE(driver.isEmpty()) << "analyse_logs not built";
  TempDir dir;
  QByteArray shortFields;
  // 1,000 lines with distinct short request, referrer and agent, for example "/p00042", "r00042"
  // and "b00042".
  for (int i = 0; i < 1000; ++i) {
    const QByteArray n = QByteArray::number(i).rightJustified(5, '0');
    shortFields += Hit("12/May/2004:13:45:10", ("/p" + n).constData(), "1", ("r" + n).constData(),
                       ("b" + n).constData()) +
                   "\n";
  }
  QByteArray distinctRequests;
  // 150,000 distinct 9-byte requests, "/a0000000" upward.
  for (int i = 0; i < 150000; ++i)
    distinctRequests += Hit("12/May/2004:13:45:10", ("/a" + QByteArray::number(i).rightJustified(7, '0')).constData()) +
                        "\n";
  const struct {
    const char *name;
    QByteArray log;
    int patterns;
    QString result;
    bool allKinds;
    std::function<void(const Summary &)> expect;
  } rows[] = {
      {"250 patterns repeating every field 256 times", shortFields, 250, QStringLiteral("\\1").repeated(256), true,
       [](const Summary &s) {
         // All 1,000 lines count.
         EXPECT_EQ(s.hits, 1000);
         // The patterns share their results, so the allowance takes every one: 3,000 a pattern,
         // beside the three sections every hit counts in.
         EXPECT_EQ(s.CountOf(kSpecial, QStringLiteral("P0")), 3000);
         // Existing comment covers the count; the 250 pattern keys plus the three sections give
         // 253.
         EXPECT_EQ(s.KeysOf(kSpecial), 253);
         // 250 patterns each with 3,000 results, plus 1,000 for each of the three sections.
         EXPECT_EQ(s.TotalOf(kSpecial), 250 * 3000 + 3 * 1000);
       }},
      {"one pattern adding 4 KiB to 150,000 requests", distinctRequests, 1,
       QStringLiteral("\\1") + QString(4090, QLatin1Char('x')), false,
       [](const Summary &s) {
         EXPECT_EQ(s.hits, 150000);
         EXPECT_EQ(s.KeysOf(kURLs), 150000);
         // Far more results than the allowance's fixed part could hold, yet fewer than one per
         // request.
         EXPECT_GT(s.CountOf(kSpecial, QStringLiteral("P0")), 16000);
         EXPECT_LT(s.CountOf(kSpecial, QStringLiteral("P0")), 150000);
       }},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.name);
    const QString path = dir.write(QStringLiteral("distinct.log"), row.log);
    auto settings = NewAnalyser(std::make_shared<RecordingSink>());
    for (int i = 0; i < row.patterns; ++i)
      settings->AddSpecialPattern(QStringLiteral("P%1").arg(i), QStringLiteral("P%1").arg(i), QStringLiteral("(.*)"),
                                  row.result, true, row.allKinds, row.allKinds);
    QXFileRefRef project = QXFileRef::Create(dir.file(QStringLiteral("patterns.prp")));
    ASSERT_TRUE(settings->SaveToFile(project));
    // The driver runs under 768 << 20 bytes, 768 MiB, of address space.
    row.expect(FromDriver(driver, path, project->Path(), rlim_t(768) << 20));
  }
#endif
}

// Patterns over distinct lines, run by the driver under the address-space limit of the cases
// above: fifty adding 200 bytes to every request, referrer and agent of 20,000 lines (3 million
// results of some 230 bytes), fifty matching nothing and remembering every text, and 250
// repeating every text 256 times. Each run ends normally, and the memory it holds beyond the same
// run without patterns stays within the one allowance. Results and memories used to keep an
// allowance each, and memories that gave way to results used to fill again.
TEST(HostileLogs, WhatPatternsAddToARunStaysWithinTheirAllowance) {
#if defined(__SANITIZE_ADDRESS__)
  // Skipped under AddressSanitizer, whose reserved address space alone would exceed the limit set
  // below.
  GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit";
#else
  const QString driver = TestFiles::AnalyseLogsDriver();
  ASSERT_FALSE(driver.isEmpty()) << "analyse_logs not built";
  // `count` lines whose request, referrer and agent all end in the same seven-digit index, so each
  // text is distinct.
  auto distinctLines = [](int count, const char *referrer, const char *agent) {
    QByteArray log;
    for (int i = 0; i < count; ++i) {
      const QByteArray n = QByteArray::number(i).rightJustified(7, '0');
      log += Hit("12/May/2004:13:45:10", ("/a" + n).constData(), "1", (referrer + n).constData(),
                 (agent + n).constData()) +
             "\n";
    }
    return log;
  };
  const QByteArray lines20k = distinctLines(20000, "http://r.example/", "agent/");
  // Each pattern replaces "%1" with its own number and pads to about 200 bytes, so no two patterns
  // give the same result text.
  QString grown = QStringLiteral("\\1 grown by pattern %1 ");
  grown += QString(200 - grown.size(), QLatin1Char('x'));
  const struct {
    const char *name;
    // Held by reference. The third row binds it to the temporary from distinctLines, whose life is
    // extended to that of the array.
    const QByteArray &log;
    int patterns;
    QString pattern;
    QString result;
    std::function<void(const Summary &)> expect;
  } rows[] = {
      {"fifty adding 200 bytes to every text", lines20k, 50, QStringLiteral("(.*)"), grown,
       [](const Summary &s) {
         EXPECT_GT(s.CountOf(kSpecial, QStringLiteral("P0")), 3000);
         EXPECT_LT(s.CountOf(kSpecial, QStringLiteral("P0")), 60000);
       }},
      {"fifty matching nothing", lines20k, 50, QStringLiteral("^never$"), QStringLiteral("x%1"),
       [](const Summary &s) { EXPECT_EQ(s.CountOf(kSpecial, QStringLiteral("P0")), 0); }},
      {"250 repeating every text 256 times", distinctLines(1000, "r", "b"), 250, QStringLiteral("(.*)"),
       QStringLiteral("\\1").repeated(256),
       [](const Summary &s) { EXPECT_EQ(s.CountOf(kSpecial, QStringLiteral("P0")), 3000); }},
  };
  TempDir dir;
  // The driver's peak resident memory in bytes with the row's log and its first `patterns`
  // patterns (-1 when not told).
  auto peak = [&](const auto &row, int patterns) {
    auto settings = NewAnalyser(std::make_shared<RecordingSink>());
    for (int i = 0; i < patterns; ++i)
      settings->AddSpecialPattern(QStringLiteral("P%1").arg(i), QStringLiteral("P%1").arg(i), row.pattern,
                                  row.result.contains(QStringLiteral("%1")) ? row.result.arg(i) : row.result, true,
                                  true, true);
    QXFileRefRef project = QXFileRef::Create(dir.file(QStringLiteral("patterns.prp")));
    EXPECT_TRUE(settings->SaveToFile(project));
    QByteArray report;
    // Each call rewrites the log and the project at the same paths before running the driver.
    const QString path = dir.write(QStringLiteral("distinct.log"), row.log);
    const Summary s = FromDriver(driver, path, project->Path(), rlim_t(768) << 20, &report);
    // Every line of the log must count as a hit, with or without patterns.
    EXPECT_EQ(s.hits, row.log.count('\n'));
    // The row's expectations concern P0, which the run with 0 patterns does not have.
    if (patterns > 0)
      row.expect(s);
    const qsizetype at = report.indexOf("peak resident: ");
    // Takes the number after the 15-character label "peak resident: " up to the next space, and
    // multiplies by 1024 to get bytes. Gives -1 when the label is missing.
    return at < 0 ? -1.0 : 1024 * report.mid(at + 15).split(' ').first().toDouble();
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.name);
    // The same log without patterns gives the baseline, so only what the patterns add is measured.
    const double without = peak(row, 0);
    const double with = peak(row, row.patterns);
    ASSERT_GT(without, 0);
    ASSERT_GT(with, 0);
    // The allowance for this log: the fixed part plus so many bytes for each byte read. The
    // lines20k rows get a larger allowance than the 1,000-line row.
    const double allowance =
        double(QXPatternAllowance::kFixedBytes + QXPatternAllowance::kBytesPerByteRead * uint64_t(row.log.size()));
    // What the patterns add to the peak resident size must stay within that one allowance.
    EXPECT_LE(with - without, allowance);
  }
#endif
}

} // namespace
