/*
 * Tests the analyser's input settings, both as a fresh AnalyserFixture sets them up and as the
 * setters and getters change them. Report properties are keyed by an integer id or by its decimal
 * text, and the reporting period is parsed from M/D/YYYY texts into an open or closed start and
 * end. The log file list filters out unreadable files, duplicates and plain files with compressed
 * twins. The URL, referrer and server filter lists match substrings or whole names. The tests also
 * cover the HTTP status and time zone tables and the special pattern list. Each test builds its
 * own fixture, so no state passes from one test to the next.
 */
#include "tests/engine/EngineTestSupport.h"

#include "app/shared/QXDictionary.h"
#include "engine/QXReportProperty.h"
#include "model/QXMatchPattern.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A new analyser reads the listed ids as on, 6 and 2000 as off, and the text ids 1000 and 4001 as
// empty. The counts pin the size of each default table: 14 settings, 21 URL exclusions and 76 time
// zones.
TEST(ReportProperties, DefaultsAfterConstruction) {
  AnalyserFixture f;
  QXWebAnalyser &a = *f.analyser;
  for (int id : {3000, 3, 7, 1, 2001, 4, 5, 2, 8, 2003}) {
    SCOPED_TRACE(id);
    EXPECT_TRUE(a.GetReportPropertyBoolean(id));
    EXPECT_TRUE(a.GetReportSwitch(id));
  }
  EXPECT_FALSE(a.GetReportPropertyBoolean(6));
  EXPECT_FALSE(a.GetReportPropertyBoolean(2000));
  EXPECT_EQ(a.GetReportProperty(1000), QString());
  EXPECT_EQ(a.GetReportProperty(4001), QString());
  EXPECT_EQ(a.myReportSettings->Count(), 14);
  EXPECT_EQ(a.GetExURLPattern().size(), 21);
  EXPECT_EQ(a.GetTimeDict()->Count(), 76);
  EXPECT_FALSE(a.myRestrictToStartDate);
}

TEST(ReportProperties, ConstructionOpensTheNameCacheDatabase) {
  // The path is built from XDG_DATA_HOME, so the test environment decides where the cache lands.
  // Removing the file first shows that construction itself creates it.
  const QString cache = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/PlovarMac/DNSCache.rsd");
  QFile::remove(cache);
  AnalyserFixture f;
  ASSERT_NE(f.analyser->myDNSResolver, nullptr);
  EXPECT_TRUE(QFile::exists(cache));
}

TEST(ReportProperties, IntegerKeyFirstThenDecimalText) {
  AnalyserFixture f;
  QXWebAnalyser &a = *f.analyser;
  // A fresh dictionary with keys stored as text mimics a loaded file. The getters fall back from
  // the integer key to its decimal text, so "1000" and "-5" are still found.
  a.myReportSettings = QXDictionary::Create(); // as after opening a project file
  a.myReportSettings->SetValue(QStringLiteral("1000"), QStringLiteral("From the file"));
  a.myReportSettings->SetValue(QStringLiteral("-5"), true);
  EXPECT_EQ(a.GetReportProperty(1000), QStringLiteral("From the file"));
  EXPECT_TRUE(a.GetReportPropertyBoolean(-5));
  EXPECT_FALSE(a.GetReportSwitch(-5)); // the run reads integer keys only
  // The typed value is the one read back, ahead of the text stored under the key "1000".
  a.SetReportProperty(1000, QStringLiteral("Typed"));
  EXPECT_EQ(a.GetReportProperty(1000), QStringLiteral("Typed"));
  a.SetReportProperty(3000, QStringLiteral("100"));
  EXPECT_EQ(a.GetReportProperty(3000), QStringLiteral("100"));
  // An id present under neither key reads as empty text and as false.
  EXPECT_EQ(a.GetReportProperty(77), QString());
  EXPECT_FALSE(a.GetReportPropertyBoolean(77));
}

TEST(ReportProperties, PeriodBounds) {
  struct Row {
    const char *start;
    const char *end;
    std::optional<QString> startText, endText; // "YYYY-MM-DD hh:mm:ss"
  } rows[] = {
      {"3/7/2005", "03/07/2005", QStringLiteral("2005-03-07 00:00:00"), QStringLiteral("2005-03-07 23:59:59")},
      {"", "", std::nullopt, std::nullopt},
      {"2005-03-07", "3/7", std::nullopt, std::nullopt},
      // A text that names no real day leaves its side open: nothing rolls over.
      {"13/40/2005", "x/1/2005", std::nullopt, std::nullopt},
      {"10/45/2026", "2/29/2005", std::nullopt, std::nullopt},
      {"4/31/2009", "0/5/2009", std::nullopt, std::nullopt},
      // Nor does a year of other than four digits.
      {"9/20/26", "1/1/20005", std::nullopt, std::nullopt},
      // Nor a text with anything but digits and "/", or a part too long.
      {"9x/5/2026", " +9/5/2026", std::nullopt, std::nullopt},
      {"+9/5/2026", "9/5/2026 ", std::nullopt, std::nullopt},
      {"9/155/2026", "123/5/2026", std::nullopt, std::nullopt},
      {"09/05/2026", "9/5/2026", QStringLiteral("2026-09-05 00:00:00"), QStringLiteral("2026-09-05 23:59:59")},
      {"2/29/2004", "12/31/2004", QStringLiteral("2004-02-29 00:00:00"), QStringLiteral("2004-12-31 23:59:59")},
  };
  // Formats a bound as its date text plus a zero-padded time, so the comparison covers both the
  // day and whether it starts at 00:00:00 or ends at 23:59:59. An open side stays nullopt.
  auto text = [](const std::optional<QXDate> &d) -> std::optional<QString> {
    if (!d)
      return std::nullopt;
    return d->ToText() + QStringLiteral(" %1:%2:%3")
                             .arg(d->Hour(), 2, 10, QLatin1Char('0'))
                             .arg(d->Minute(), 2, 10, QLatin1Char('0'))
                             .arg(d->Second(), 2, 10, QLatin1Char('0'));
  };
  // A fresh fixture for each row keeps a bound set by an earlier row from leaking in. Properties
  // 4001 and 4002 keep the raw text even when it does not parse. No row is reversed, because in
  // each row either a side is open or both sides name the same day.
  for (const Row &r : rows) {
    SCOPED_TRACE(r.start);
    AnalyserFixture f;
    f.analyser->SetRestrictStartDate(QString::fromLatin1(r.start));
    f.analyser->SetRestrictEndDate(QString::fromLatin1(r.end));
    EXPECT_EQ(text(f.analyser->myRestrictToStartDate), r.startText);
    EXPECT_EQ(text(f.analyser->myRestrictToEndDate), r.endText);
    EXPECT_EQ(f.analyser->GetReportProperty(4001), QString::fromLatin1(r.start));
    EXPECT_EQ(f.analyser->GetReportProperty(4002), QString::fromLatin1(r.end));
    EXPECT_FALSE(f.analyser->IsPeriodReversed());
  }

  // The end's whole day counts: a one-day period is no reversed one.
  AnalyserFixture f;
  // Start 5/13/2004 00:00:00 and end 5/13/2004 23:59:59 are in order. Ending on 5/12 at 23:59:59
  // falls before the start, so the period is reversed. Day 40 then opens the start side, and the
  // check gives false.
  f.analyser->SetRestrictStartDate(QStringLiteral("5/13/2004"));
  f.analyser->SetRestrictEndDate(QStringLiteral("5/13/2004"));
  EXPECT_FALSE(f.analyser->IsPeriodReversed());
  f.analyser->SetRestrictEndDate(QStringLiteral("5/12/2004"));
  EXPECT_TRUE(f.analyser->IsPeriodReversed());
  f.analyser->SetRestrictStartDate(QStringLiteral("5/40/2004"));
  EXPECT_FALSE(f.analyser->IsPeriodReversed()) << "an open side reverses nothing";
}

// File writes a small file under dir and wraps it. Names cuts off the dir path and its slash, so
// rows compare names relative to dir, such as "x/access.log".
class LogFileList : public ::testing::Test {
protected:
  QXFileRefRef File(const QString &name) { return QXFileRef::Create(dir.write(name, "x\n")); }
  QStringList Names() {
    QStringList names;
    for (const auto &f : a().GetLogFileList())
      names << f->Path().mid(dir.path().size() + 1);
    return names;
  }
  QXWebAnalyser &a() { return *fixture.analyser; }
  TempDir dir;
  AnalyserFixture fixture;
};

TEST_F(LogFileList, AddSkipsDsStoreUnreadableAndMissing) {
  const QXFileRefRef unreadable = File(QStringLiteral("secret.log"));
  ::chmod(unreadable->Path().toLocal8Bit().constData(), 0);
  // Only existing, readable, non-.DS_Store entries are added, in their given order; the null, the
  // unreadable file and the missing file are dropped. Adding an empty set afterwards changes
  // nothing.
  a().AddLogfileSet({File(QStringLiteral(".DS_Store")), File(QStringLiteral("a.log")), nullptr, unreadable,
                     QXFileRef::Create(dir.file(QStringLiteral("gone.log"))), File(QStringLiteral("b.log"))});
  // root may read every file
  const QStringList want =
      ::geteuid() == 0 ? QStringList{QStringLiteral("a.log"), QStringLiteral("secret.log"), QStringLiteral("b.log")}
                       : QStringList{QStringLiteral("a.log"), QStringLiteral("b.log")};
  EXPECT_EQ(Names(), want);
  a().AddLogfileSet({});
  EXPECT_EQ(Names(), want);
}

TEST_F(LogFileList, DuplicatesAndCompressedTwins) {
  // property3000 is stored under the integer key 3000, or under the text key "3000" when
  // underTextKey is set; a nothing value means the key is left out.
  struct Row {
    const char *name;
    std::vector<const char *> files;
    QXValue property3000; // nothing: absent
    bool underTextKey;
    std::vector<const char *> kept;
  } rows[] = {
      {"a duplicate keeps the later entry", {"a.log", "b.log", "a.log"}, true, false, {"b.log", "a.log"}},
      {"also with the switch off", {"a.log", "b.log", "a.log"}, false, false, {"b.log", "a.log"}},
      {"twin dropped", {"access.log", "access.log.gz"}, true, false, {"access.log.gz"}},
      {"twin kept with the switch off", {"access.log", "access.log.gz"}, false, false, {"access.log", "access.log.gz"}},
      {"result-count tag reads as true",
       {"access.log", "access.log.gz"},
       QStringLiteral("100"),
       false,
       {"access.log.gz"}},
      {"different folders", {"x/access.log", "y/access.log.gz"}, true, false, {"x/access.log", "y/access.log.gz"}},
      {"compressed alone stays", {"only.log.gz"}, true, false, {"only.log.gz"}},
      {"twin listed twice", {"access.log.gz", "access.log", "access.log.gz"}, true, false, {"access.log.gz"}},
      {"property only under its text key", {"a.log", "a.log"}, true, true, {"a.log", "a.log"}},
      {"property absent", {"a.log", "a.log"}, QXValue(), false, {"a.log", "a.log"}},
      {"empty list", {}, true, false, {}},
  };
  // The rows show the rules. Duplicates go, keeping the later one, whenever key 3000 is present
  // under its integer form, true or false. A plain file gives way to name.gz in the same folder
  // only when the value reads as true, and the text "100" counts as true. With the value only
  // under its text key, or with no value at all, nothing is removed.
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    a().GetLogFileList().clear();
    // Both key forms are removed for each row (here and after the check), so no row inherits the
    // previous row's value.
    a().myReportSettings->Remove(3000);
    if (!r.property3000.IsNothing()) {
      if (r.underTextKey)
        a().myReportSettings->SetValue(QStringLiteral("3000"), r.property3000);
      else
        a().myReportSettings->SetValue(3000, r.property3000);
    }
    for (const char *name : r.files)
      a().AddLogfile(File(QString::fromLatin1(name)));
    a().SkipDupLogfiles();
    QStringList kept;
    for (const char *name : r.kept)
      kept << QString::fromLatin1(name);
    EXPECT_EQ(Names(), kept);
    a().myReportSettings->Remove(QStringLiteral("3000"));
  }
}

// A link and a "sub/.." path reach the same file as access.log, so one of the three references
// remains. Access.log differs only in letter case and is kept as a file of its own.
TEST_F(LogFileList, FilesAreToldApartByCanonicalPathWithLetterCase) {
  a().myReportSettings->SetValue(QXReportProperty::kResultCount, true);
  const QXFileRefRef target = File(QStringLiteral("access.log"));
  const QXFileRefRef upper = File(QStringLiteral("Access.log"));
  ASSERT_TRUE(QFile::link(target->Path(), dir.file(QStringLiteral("current.log"))));
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
  // The same file reached through a link and through "sub/..".
  a().AddLogfileSet({target, upper, QXFileRef::Create(dir.file(QStringLiteral("current.log"))),
                     QXFileRef::Create(dir.path() + QStringLiteral("/sub/../access.log"))});
  a().SkipDupLogfiles();
  EXPECT_EQ(Names(), (QStringList{QStringLiteral("Access.log"), QStringLiteral("access.log")}));

  // A compressed twin reached through a linked folder still replaces the plain file.
  a().GetLogFileList().clear();
  const QXFileRefRef gz = File(QStringLiteral("access.log.gz"));
  ASSERT_TRUE(QFile::link(dir.path(), dir.file(QStringLiteral("linked"))));
  // linked/access.log resolves to dir/access.log, so it is the plain twin of access.log.gz and is
  // dropped.
  a().AddLogfileSet({QXFileRef::Create(dir.file(QStringLiteral("linked/access.log"))), gz});
  a().SkipDupLogfiles();
  EXPECT_EQ(Names(), QStringList(QStringLiteral("access.log.gz")));
}

TEST_F(LogFileList, DeleteByIndex) {
  for (const char *name : {"0.log", "1.log", "2.log", "3.log", "4.log"})
    a().AddLogfile(File(QString::fromLatin1(name)));
  // Deleting 3.log leaves 0, 1, 2, 4, and deleting index 1 leaves three entries. Index 3 is then
  // out of range, and so is -1; both return false and leave the list as it is.
  EXPECT_TRUE(a().DeleteLogfileUsingIndex(3));
  EXPECT_TRUE(a().DeleteLogfileUsingIndex(1));
  EXPECT_FALSE(a().DeleteLogfileUsingIndex(3));
  EXPECT_FALSE(a().DeleteLogfileUsingIndex(-1));
  EXPECT_EQ(Names(), (QStringList{QStringLiteral("0.log"), QStringLiteral("2.log"), QStringLiteral("4.log")}));
}

// The default patterns match as case-sensitive substrings anywhere in the URL: ".gif" excludes
// "/a.gif.html" but not "/a.GIF". The empty URL and "/" match nothing.
TEST(ExclusionLists, UrlTests) {
  AnalyserFixture f;
  QXWebAnalyser &a = *f.analyser;
  struct Row {
    const char *url;
    bool excluded;
  } rows[] = {{"/pics/a.gif", true},   {"/pics/a.GIF", false}, {"/a.gif.html", true},
              {"/dl/x.zip?v=2", true}, {"/app.js", true},      {"/page.jsp", true},
              {"/index.html", false},  {"/", false},           {"", false}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.url);
    EXPECT_EQ(a.IsURLExcludedByURLPattern(r.url), r.excluded);
  }
  // AddDefaultExURLPattern appends 21 entries to the 21 already there, giving 42, and "/a.png" is
  // excluded only after it.
  a.AddDefaultExURLPattern();
  EXPECT_EQ(a.GetExURLPattern().size(), 42);
  EXPECT_TRUE(a.IsURLExcludedByURLPattern("/a.png"));
  EXPECT_FALSE(a.IsURLExcludedByURLPattern("/a.html"));

  // Changes made through the list the getter hands out take effect at once.
  a.GetExURLPattern().clear();
  EXPECT_FALSE(a.IsURLExcludedByURLPattern("/a.png"));
  // A plain "-" entry matches anywhere it occurs, so "/a-b" is excluded and "/ab" is not.
  a.GetExURLPattern().append(QStringLiteral("-"));
  EXPECT_TRUE(a.IsURLExcludedByURLPattern("/a-b"));
  EXPECT_FALSE(a.IsURLExcludedByURLPattern("/ab"));
  a.GetExURLPattern()[0] = QString();
  EXPECT_FALSE(a.IsURLExcludedByURLPattern("/a-b")); // an empty entry never matches
  // The entry "café" matches the single byte 0xE9 in the URL, which shows that entries are
  // compared as Latin-1 bytes.
  a.SetNewExURLPatterns({QStringLiteral("caf\u00e9")});
  EXPECT_TRUE(a.IsURLExcludedByURLPattern("/caf\xe9/")); // entries match Latin-1 log bytes
  // A character beyond Latin-1 occurs in no log text; it must not turn into a "?" that
  // excludes every URL with a query.
  a.SetNewExURLPatterns({QStringLiteral("\u20ac"), QStringLiteral("/\u65e5?")});
  EXPECT_FALSE(a.IsURLExcludedByURLPattern("/a.html?x=1"));
  EXPECT_FALSE(a.IsURLExcludedByURLPattern("/??"));
  // The referrer list follows the same rule: "€" does not exclude a referrer that carries a '?'.
  a.SetNewExReferrers({QStringLiteral("\u20ac")});
  EXPECT_FALSE(a.IsURLExcludedByReferrer("http://www.google.com/search?q=x"));
}

// Delete and Change touch only the first equal entry. Deleting "spam" from [spam, x, spam] leaves
// [x, spam], and the following change renames the remaining one. Texts that are not in the list
// change nothing.
TEST(ExclusionLists, EditingOperationsActOnTheFirstEqualEntry) {
  AnalyserFixture f;
  QXWebAnalyser &a = *f.analyser;
  a.SetNewExReferrers({QStringLiteral("spam"), QStringLiteral("x"), QStringLiteral("spam")});
  a.DeleteExRefererUsingName(QStringLiteral("spam"));
  EXPECT_EQ(a.GetExReferers(), (QStringList{QStringLiteral("x"), QStringLiteral("spam")}));
  a.ChangeExReferrerPattern(QStringLiteral("spam"), QStringLiteral("ham"));
  a.ChangeExReferrerPattern(QStringLiteral("none"), QStringLiteral("y"));
  a.DeleteExRefererUsingName(QStringLiteral("none"));
  EXPECT_EQ(a.GetExReferers(), (QStringList{QStringLiteral("x"), QStringLiteral("ham")}));
  EXPECT_TRUE(a.IsURLExcludedByReferrer("http://ham.example/"));
  EXPECT_FALSE(a.IsURLExcludedByReferrer("http://spam.org/")); // neither "x" nor "ham" occurs
  a.SetNewExReferrers({});
  EXPECT_FALSE(a.IsURLExcludedByReferrer("anything"));

  // AddExRULPattern does not check for repeats, so ".foo" goes in twice and one delete removes one
  // copy. After the change, only the upper-case ".GIF" is matched.
  a.AddExRULPattern(QStringLiteral(".foo"));
  a.AddExRULPattern(QStringLiteral(".foo"));
  a.DeleteExURLPattern(QStringLiteral(".foo"));
  EXPECT_EQ(a.GetExURLPattern().count(QStringLiteral(".foo")), 1);
  a.ChangeExURLPattern(QStringLiteral(".gif"), QStringLiteral(".GIF"));
  EXPECT_TRUE(a.IsURLExcludedByURLPattern("/A.GIF"));
  EXPECT_FALSE(a.IsURLExcludedByURLPattern("/a.gif"));
}

// An empty include list admits every server, even an empty name. Once an entry exists, a server
// must equal it as a whole: no subdomain, port or other letter case.
TEST(InclusionList, ServerTests) {
  AnalyserFixture f;
  QXWebAnalyser &a = *f.analyser;
  EXPECT_TRUE(a.IsServerIncluded("anything"));
  EXPECT_TRUE(a.IsServerIncluded(""));
  a.AddIncludeServer(QStringLiteral("www.a.com"));
  EXPECT_TRUE(a.IsServerIncluded("www.a.com"));
  EXPECT_FALSE(a.IsServerIncluded("a.com"));
  EXPECT_FALSE(a.IsServerIncluded("www.a.com:80"));
  EXPECT_FALSE(a.IsServerIncluded("WWW.A.COM"));

  a.AddIncludeServer(QStringLiteral("-"));
  EXPECT_TRUE(a.IsServerIncluded("-"));
  a.ChangeInludedServer(QStringLiteral("-"), QStringLiteral("http://shop.example.com/path/x"));
  EXPECT_EQ(a.GetIncludeServers(), (QStringList{QStringLiteral("www.a.com"), QStringLiteral("shop.example.com")}));
  a.ChangeInludedServer(QStringLiteral("shop.example.com"), QStringLiteral("https://b.com/x"));
  EXPECT_EQ(a.GetIncludeServers().last(), QStringLiteral("https:"));
  a.ChangeInludedServer(QStringLiteral("https:"), QStringLiteral("/only/path"));
  EXPECT_EQ(a.GetIncludeServers().last(), QString());
  EXPECT_FALSE(a.IsServerIncluded("")); // an empty entry never matches
  // A name beyond Latin-1 must not match a "?" in the server text; the entry is then removed
  // again.
  a.AddIncludeServer(QStringLiteral("\u65e5.example"));
  EXPECT_FALSE(a.IsServerIncluded("?.example"));
  a.GetIncludeServers().removeLast();

  a.AddIncludeServer(QStringLiteral("http://c.com"));
  a.ChangeInludedServer(QStringLiteral("http://c.com"), QStringLiteral("d.com")); // normalised old text: not found
  EXPECT_EQ(a.GetIncludeServers().last(), QStringLiteral("http://c.com"));
  a.DeleteIncludeServer(QStringLiteral("http://c.com"));
  EXPECT_EQ(a.GetIncludeServers().size(), 2);
}

// Each label is the code, " : " and a description. "200.0" falls back to the main code's label
// when there is no entry of its own, while "404.0" has one. Codes with no entry, the empty code
// included, read "<code> : No explanation". The table holds 75 prepared messages.
TEST(StatusDescriptions, Lookup) {
  AnalyserFixture f;
  struct Row {
    const char *code;
    const char *label;
  } rows[] = {
      {"200", "200 : Success : OK"},
      {"100", "100 : Informational : Cotinue"},
      {"404", "404 : Request Incomplete : Not Found"},
      {"404.0", "404.0 : (None) / File or directory not found."},
      {"200.0", "200 : Success : OK"},
      {"304.0", "304 : Redirection : Not Modified"},
      {"401.0", "401 : Request Incomplete : Unauthorized"},
      {"200.3", "200.3 : No explanation"},
      {"404.10", "404.10 : No explanation"},
      {"403.10", "403.10 : Invalid configuration."},
      {"500.100", "500.100 : Internal ASP error."},
      {"504", "504 : Server Errors : Gateway Time-Out"},
      {"505", "505 : Server Errors : HTTP Server Not Supported"},
      {"506", "506 : No explanation"},
      {"Win32 Status", "Win32 Status : No explanation"},
      {"5.0", "5.0 : No explanation"},
      {"", " : No explanation"},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.code);
    EXPECT_EQ(f.analyser->DescribeHTTPResult(QString::fromLatin1(r.code)), QString::fromLatin1(r.label));
  }
  EXPECT_EQ(f.analyser->myPreparedHTTPMessages->Count(), 75);
}

TEST(TimeZones, Table) {
  AnalyserFixture f;
  // Each entry reads "[ offset; name; region]".
  const QXDictionaryRef zones = f.analyser->GetTimeDict();
  struct Row {
    const char *key;
    const char *entry;
  } rows[] = {
      {"A", "[ +1; Alpha Time Zone; Military]"},
      {"GMT", "[ 0; Greenwich Mean Time; Europe]"},
      {"UTC", "[ 0; Coordinated Universal Time; Europe]"},
      {"Z", "[ 0; Zulu Time Zone; Military]"},
      {"EST", "[ -5; Eastern Standard Time; North America]"},
      {"CST", "[ -6; Central Standard Time; North America]"},
      {"AEST", "[ +10; Australian Eastern Standard Time; Australia]"},
      {"NFT", "[ -11; Norfolk (Island) Time; Australia]"},
      {"xxx", "[ +1; xxx; xxx]"},
      {"MESZ", "[ +2; Mitteleurop\xc3\xa4ische Sommerzeit; Europe]"},
      {"HAR", "[ -6; Heure Avanc\xc3\xa9"
              "e des Rocheuse; North America]"},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.key);
    EXPECT_EQ(zones->Value(QString::fromLatin1(r.key)).ToText(), QString::fromUtf8(r.entry));
  }
  EXPECT_EQ(zones->Count(), 76);
  // ResetCounters builds a new table object with the same 76 entries, so the old reference no
  // longer equals the current one.
  f.analyser->ResetCounters();
  EXPECT_NE(f.analyser->GetTimeDict(), zones); // a new table of the same content
  EXPECT_EQ(f.analyser->GetTimeDict()->Count(), 76);
}

TEST(SpecialPatterns, AddDeleteClear) {
  AnalyserFixture f;
  QXWebAnalyser &a = *f.analyser;
  const QString n = QStringLiteral("N"), s = QStringLiteral("S"), p = QStringLiteral("(.*)"), r = QStringLiteral("\\1");
  // AddSpecialPattern appends without checking for repeats or whether the expression compiles:
  // "([" is accepted.
  a.AddSpecialPattern(n, s, p, r, true, false, false);
  a.AddSpecialPattern(n, s, p, r, false, true, true);
  a.AddSpecialPattern(QStringLiteral("bad"), s, QStringLiteral("(["), r, true, true, true); // illegal, accepted
  ASSERT_EQ(a.GetSpecialPatternList().size(), 3u);
  const auto second = a.GetSpecialPatternList()[1];
  // DeleteSpecialPattern matches name, section, pattern and result and ignores the three flags. A
  // different section matches nothing, and an equal one removes only the first match, leaving the
  // second pattern at index 0.
  a.DeleteSpecialPattern(n, QStringLiteral("other"), p, r);
  EXPECT_EQ(a.GetSpecialPatternList().size(), 3u);
  a.DeleteSpecialPattern(n, s, p, r);
  ASSERT_EQ(a.GetSpecialPatternList().size(), 2u);
  EXPECT_EQ(a.GetSpecialPatternList()[0], second);
  QString gn, gs, gp, gr;
  bool req = true, ref = false, br = false;
  second->GetValues(gn, gs, gp, gr, req, ref, br);
  EXPECT_FALSE(req);
  EXPECT_TRUE(ref && br);
  a.ClearSpecialPatterns();
  EXPECT_TRUE(a.GetSpecialPatternList().empty());
}

} // namespace
