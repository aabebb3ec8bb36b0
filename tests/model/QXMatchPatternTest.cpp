#include "model/QXMatchPattern.h"

#include "model/QXMessageSink.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <string>

namespace {
class RecordingSink : public QXMessageSink {
public:
  void ShowMessage(const QString &message) override { messages.append(message); }
  QStringList messages;
};

QXMatchPatternRef Pattern(const char *pattern, const char *result, bool requests, bool referrers, bool browsers) {
  auto p = QXMatchPattern::Create();
  p->SetValues(QStringLiteral("name"), QStringLiteral("Section"), QString::fromUtf8(pattern), QString::fromUtf8(result),
               requests, referrers, browsers);
  return p;
}

struct Outcome {
  bool matched;
  std::string text;
};

Outcome Match(QXMatchPattern &p, std::string text, int kind, std::string_view date = "2024-03-05",
              QXMessageSink *sink = nullptr) {
  const bool matched = p.MatchPattern(text, kind, date, sink);
  return {matched, text};
}
} // namespace

TEST(QXMatchPattern, NewPatternAndValuesInTravelOrder) {
  QXMatchPattern p;
  QString name = QStringLiteral("x"), section, pattern, result;
  bool req = true, ref = true, br = true;
  p.GetValues(name, section, pattern, result, req, ref, br);
  EXPECT_TRUE(name.isEmpty() && section.isEmpty() && pattern.isEmpty() && result.isEmpty());
  EXPECT_FALSE(req || ref || br);

  p.SetValues(QStringLiteral("N"), QStringLiteral("S"), QStringLiteral("P"), QStringLiteral("R"), true, false, true);
  p.GetValues(name, section, pattern, result, req, ref, br);
  EXPECT_EQ(name, QStringLiteral("N"));
  EXPECT_EQ(section, QStringLiteral("S"));
  EXPECT_EQ(pattern, QStringLiteral("P"));
  EXPECT_EQ(result, QStringLiteral("R"));
  EXPECT_TRUE(req);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(br);
  EXPECT_EQ(p.GetSection(), QStringLiteral("S"));
}

TEST(QXMatchPattern, RewritesFirstMatchWithBackReferences) {
  const struct {
    const char *name;
    const char *pattern;
    const char *result;
    const char *input;
    bool matched;
    const char *output;
  } rows[] = {
      {"whole text, fixed result", ".*googlebot.*", "Google", "Mozilla/5.0 (compatible; Googlebot/2.1)", true,
       "Google"},
      {"case is ignored", "GOOGLEBOT", "G", "x googlebot y", true, "x G y"},
      {"back-reference", ".*google\\.([a-z]+)/.*", "Google \\1", "http://www.google.de/search?q=a", true, "Google de"},
      {"first match only", "a", "b", "aaa", true, "baa"},
      {"group zero and two groups", "(\\w+)@(\\w+)", "\\2 at \\1 (\\0)", "mail joe@host now", true,
       "mail host at joe (joe@host) now"},
      {"missing group is empty", "(x)", "[\\1\\7]", "axb", true, "a[x]b"},
      {"no match", "zzz", "y", "abc", false, "abc"},
      {"rewrite equal to input is no match", "b", "b", "abc", false, "abc"},
      {"date placeholder", ".*bot.*", "#date#", "somebot", true, "2024-03-05"},
      {"placeholder is exact", ".*", "#DATE# #date##date#", "q", true, "#DATE# 2024-03-052024-03-05"},
      {"Latin-1 bytes pass through", "caf.", "\\0!", "un caf\xe9", true, "un caf\xe9!"},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.name);
    auto p = Pattern(row.pattern, row.result, true, true, true);
    const Outcome o = Match(*p, row.input, QXMatchPattern::kRequest);
    EXPECT_EQ(o.matched, row.matched);
    EXPECT_EQ(o.text, row.output);
  }
}

TEST(QXMatchPattern, SwitchesAndCachesPerKind) {
  auto p = Pattern("^/(.*)\\.html$", "page \\1", /*requests=*/true, /*referrers=*/true, /*browsers=*/false);
  EXPECT_EQ(Match(*p, "/a.html", 1).text, "page a");
  EXPECT_EQ(p->CacheSize(1), 1u);
  EXPECT_EQ(p->CacheSize(2), 0u);
  // The same text under another kind is remembered separately.
  EXPECT_TRUE(Match(*p, "/a.html", 2).matched);
  EXPECT_EQ(p->CacheSize(2), 1u);
  // Remembered results, and remembered non-matches.
  EXPECT_EQ(Match(*p, "/a.html", 1).text, "page a");
  EXPECT_FALSE(Match(*p, "/a.gif", 1).matched);
  EXPECT_FALSE(Match(*p, "/a.gif", 1).matched);
  EXPECT_EQ(p->CacheSize(1), 2u);
  // A kind whose switch is off: false, cache untouched.
  const Outcome off = Match(*p, "/a.html", 3);
  EXPECT_FALSE(off.matched);
  EXPECT_EQ(off.text, "/a.html");
  EXPECT_EQ(p->CacheSize(3), 0u);
  p->myApplyToRequests = false;
  EXPECT_FALSE(Match(*p, "/a.html", 1).matched);
  // Another kind number has no switch and no cache, and still rewrites.
  EXPECT_EQ(Match(*p, "/b.html", 7).text, "page b");
}

TEST(QXMatchPattern, RememberedResultGetsEachHitsDate) {
  auto p = Pattern(".*crawler.*", "crawl #date#", false, false, true);
  EXPECT_EQ(Match(*p, "my crawler", 3, "2024-01-01").text, "crawl 2024-01-01");
  EXPECT_EQ(Match(*p, "my crawler", 3, "2024-01-02").text, "crawl 2024-01-02");
  EXPECT_EQ(Match(*p, "my crawler", 3, "- Bad log entry -").text, "crawl - Bad log entry -");
  EXPECT_EQ(p->CacheSize(3), 1u);
}

TEST(QXMatchPattern, NoMatchMarkerNeverCollidesWithAResult) {
  // A rewrite that yields the old marker text is a real match, the first time and every time.
  auto p = Pattern(".*", "-NotMarched-", true, false, false);
  for (int i = 0; i < 3; ++i) {
    const Outcome o = Match(*p, "anything", 1);
    EXPECT_TRUE(o.matched);
    EXPECT_EQ(o.text, "-NotMarched-");
  }
}

TEST(QXMatchPattern, IllegalPatternIsReportedOnceAndDisables) {
  RecordingSink sink;
  auto bad = Pattern("(unclosed", "x", true, true, true);
  auto good = Pattern("a", "b", true, true, true);
  EXPECT_FALSE(Match(*bad, "(unclosed", 1, "", &sink).matched);
  EXPECT_TRUE(bad->IsIllegalPattern());
  for (int kind : {1, 2, 3})
    EXPECT_FALSE(Match(*bad, "text", kind, "", &sink).matched);
  ASSERT_EQ(sink.messages.size(), 1);
  EXPECT_EQ(sink.messages[0], QStringLiteral("The pattern '(unclosed' is illegal and will be ignored"));
  EXPECT_TRUE(Match(*good, "a", 1, "", &sink).matched);

  // All switches off: the expression is never tried, so nothing is reported.
  RecordingSink quiet;
  auto off = Pattern("(", "x", false, false, false);
  for (int kind : {1, 2, 3})
    EXPECT_FALSE(Match(*off, "t", kind, "", &quiet).matched);
  EXPECT_TRUE(quiet.messages.isEmpty());
  EXPECT_FALSE(off->IsIllegalPattern());
}

TEST(QXMatchPattern, TextOverTheMatchLimitCountsAsNoMatchAndThePatternStaysOn) {
  RecordingSink sink;
  auto p = Pattern("^(a+)+$", "x", true, false, true);
  // Backtracking on these would take far longer than the match limit allows.
  const std::string slow = std::string(40, 'a') + "!";
  const std::string slower = std::string(60, 'a') + "?";
  QElapsedTimer timer;
  timer.start();
  const Outcome o = Match(*p, slow, 1, "", &sink);
  EXPECT_FALSE(o.matched);
  EXPECT_EQ(o.text, slow);
  EXPECT_FALSE(p->IsIllegalPattern());
  ASSERT_EQ(sink.messages.size(), 1);
  EXPECT_EQ(sink.messages[0],
            QStringLiteral("The pattern '^(a+)+$' takes too long on some texts; they are counted as not matching"));
  EXPECT_LT(timer.elapsed(), 60000); // it ends; its speed is the benchmark's business

  // The pattern goes on matching other texts; further slow ones, remembered or new, of any
  // kind, are not reported again.
  EXPECT_TRUE(Match(*p, "aaaa", 1, "", &sink).matched);
  EXPECT_FALSE(Match(*p, slow, 1, "", &sink).matched);
  EXPECT_FALSE(Match(*p, slower, 3, "", &sink).matched);
  EXPECT_TRUE(Match(*p, "AAA", 3, "", &sink).matched);
  EXPECT_EQ(sink.messages.size(), 1);

  // The next run reports again, also for a remembered text.
  p->ForgetReports();
  EXPECT_FALSE(Match(*p, slow, 1, "", &sink).matched);
  EXPECT_EQ(sink.messages.size(), 2);

  // A limit written in the pattern itself can only lower the limit.
  RecordingSink own;
  auto raised = Pattern("(*LIMIT_MATCH=100000000)^(a+)+$", "x", true, false, false);
  EXPECT_FALSE(Match(*raised, slow, 1, "", &own).matched);
  EXPECT_EQ(own.messages.size(), 1);
  EXPECT_FALSE(raised->IsIllegalPattern());
}

TEST(QXMatchPattern, TheMatchLimitIsACeilingWhateverThePatternWrites) {
  // 20 "a" and a "!" take about a million steps: far over the limit, far under PCRE2's own
  // default of ten million, which a limit written in the pattern could otherwise reach.
  // 8 "a" and a "!" take a few hundred.
  const std::string slow = std::string(20, 'a') + "!";
  const std::string quick = std::string(8, 'a') + "!";
  const struct {
    const char *name;
    const char *pattern;
    const std::string &text;
    bool overLimit;
  } rows[] = {
      {"no limit of its own", "^(a+)+$", slow, true},
      {"a higher limit", "(*LIMIT_MATCH=1000000000)^(a+)+$", slow, true},
      {"a higher limit after other start items", "(*UTF)(*NO_JIT)(*LIMIT_MATCH=1000000000)(*UCP)^(a+)+$", slow, true},
      {"a higher limit after a lower one", "(*LIMIT_MATCH=5)(*LIMIT_MATCH=1000000000)^(a+)+$", slow, true},
      {"a higher depth limit", "(*LIMIT_DEPTH=1000000000)^(a+)+$", slow, true},
      {"a few steps within the limit", "^(a+)+$", quick, false},
      {"a lower limit of its own still holds", "(*LIMIT_MATCH=10)^(a+)+$", quick, true},
      // A verb ends the start items; what follows it is no start item.
      {"a verb first", "(*ACCEPT)^(a+)+$", slow, false},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.name);
    RecordingSink sink;
    auto p = Pattern(row.pattern, "x", true, false, false);
    EXPECT_EQ(Match(*p, row.text, 1, "", &sink).matched, std::string_view(row.pattern).starts_with("(*ACCEPT)"));
    EXPECT_FALSE(p->IsIllegalPattern());
    EXPECT_EQ(sink.messages.size(), row.overLimit ? 1 : 0) << sink.messages.join(QLatin1Char('|')).toStdString();
  }
}

TEST(QXMatchPattern, ARewriteMayGrowItsTextByTheBoundAndNoMore) {
  constexpr size_t kGrowth = QXMatchPattern::kMaxResultGrowth;
  const auto repeated = [](const char *piece, size_t times) {
    std::string out;
    for (size_t i = 0; i < times; ++i)
      out += piece;
    return out;
  };
  const std::string fill(kGrowth, 'x');
  const struct {
    const char *name;
    const char *pattern;
    std::string result;
    std::string text;
    bool matched;
    size_t length; // of the rewrite when it matched
  } rows[] = {
      {"the whole text and the bound", "^(.*)$", "\\1" + fill, "abc", true, 3 + kGrowth},
      {"one byte over the bound", "^(.*)$", "\\1" + fill + "x", "abc", false, 0},
      // The text around the match counts as part of the rewrite.
      {"a match inside the text, at the bound", "b", "B" + fill, "abc", true, 3 + kGrowth},
      {"a match inside the text, one byte over", "b", "BB" + fill, "abc", false, 0},
      // 1,025 copies of a 4-byte group grow the text by exactly the bound; of a 5-byte one by more.
      {"a repeated group at the bound", "(.*)", repeated("\\1", kGrowth / 4 + 1), "abcd", true, 4 + kGrowth},
      {"a repeated group over the bound", "(.*)", repeated("\\1", kGrowth / 4 + 1), "abcde", false, 0},
      // The bound grows with the text: a long text may double, a longer one may not.
      {"a text of the bound's length doubled", "(.*)", "\\1\\1", fill, true, 2 * kGrowth},
      {"a text one byte longer doubled", "(.*)", "\\1\\1", fill + "x", false, 0},
      {"a long text rewritten short", "(.*)", "short", std::string(1 << 20, 'y'), true, 5},
      // A 391 KB request copied 10,000 times would be some 4 GB.
      {"a long text repeated", "(.*)", repeated("\\1", 10000), std::string(391 * 1024, 'z'), false, 0},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.name);
    RecordingSink sink;
    auto p = Pattern(row.pattern, row.result.c_str(), true, false, false);
    const Outcome o = Match(*p, row.text, 1, "", &sink);
    EXPECT_EQ(o.matched, row.matched);
    if (row.matched) {
      EXPECT_EQ(o.text.size(), row.length);
      EXPECT_TRUE(sink.messages.isEmpty());
    } else {
      EXPECT_EQ(o.text, row.text);
      ASSERT_EQ(sink.messages.size(), 1);
      EXPECT_EQ(sink.messages[0], QStringLiteral("The pattern '") + QString::fromUtf8(row.pattern) +
                                      QStringLiteral("' makes some texts too long; they are counted as not matching"));
    }
  }
}

TEST(QXMatchPattern, ATooLongRewriteIsReportedOncePerRun) {
  RecordingSink sink;
  auto p = Pattern("(.*)", "\\1\\1", true, true, false);
  const std::string over(QXMatchPattern::kMaxResultGrowth + 1, 'y');
  EXPECT_FALSE(Match(*p, over, 1, "", &sink).matched);
  EXPECT_EQ(sink.messages.size(), 1);
  // Later texts, remembered or new, of any kind, are not reported again.
  EXPECT_FALSE(Match(*p, over, 1, "", &sink).matched);
  EXPECT_FALSE(Match(*p, over + "z", 2, "", &sink).matched);
  EXPECT_TRUE(Match(*p, "short", 2, "", &sink).matched);
  EXPECT_EQ(sink.messages.size(), 1);
  // The next run reports again, also for a remembered text.
  p->ForgetReports();
  EXPECT_FALSE(Match(*p, over, 1, "", &sink).matched);
  EXPECT_EQ(sink.messages.size(), 2);
}

TEST(QXMatchPattern, DocumentRoundTrip) {
  auto p = Pattern(".*google\\.([a-z]+)/.*", "Google <\\1> & \"#date#\"", true, false, true);
  p->myName = QString::fromUtf8("Suchmaschinen \u00e4\u00f6\u00fc");
  p->mySection = QStringLiteral("Search engines");
  const QString document = p->GetAsXMLString();
  EXPECT_TRUE(document.contains(QStringLiteral("<xmldict")));
  EXPECT_TRUE(document.contains(QStringLiteral("<key>myApplyToRequests</key>")));

  QXMatchPattern loaded;
  ASSERT_TRUE(loaded.InitWithXMLString(document));
  QString name, section, pattern, result;
  bool req = false, ref = true, br = false;
  loaded.GetValues(name, section, pattern, result, req, ref, br);
  EXPECT_EQ(name, p->myName);
  EXPECT_EQ(section, QStringLiteral("Search engines"));
  EXPECT_EQ(pattern, p->myPattern);
  EXPECT_EQ(result, p->myResult);
  EXPECT_TRUE(req);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(br);
  EXPECT_EQ(Match(loaded, "http://www.google.fr/q", 1, "d").text, "Google <fr> & \"d\"");
}

TEST(QXMatchPattern, RefusedOrPartialDocuments) {
  QXMatchPattern p;
  EXPECT_FALSE(p.InitWithXMLString(QStringLiteral("<xmldict version=\"1.1\"><key>myName</key>")));
  EXPECT_FALSE(p.InitWithXMLString(QStringLiteral("not xml at all")));
  EXPECT_TRUE(p.myName.isEmpty() && p.myPattern.isEmpty());
  EXPECT_FALSE(p.myApplyToRequests || p.myApplyToReferrers || p.myApplyToBrowsers);
  std::string text = "abc";
  EXPECT_FALSE(p.MatchPattern(text, 1, ""));

  // Extra keys are ignored; missing keys read as empty texts and false.
  const QString partial =
      QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xmldict version=\"1.1\">\n"
                     "<key>myName</key><string>N</string><key>myPattern</key><string>b</string>"
                     "<key>myApplyToRequests</key><true/><key>extra</key><string>x</string>\n</xmldict>\n");
  ASSERT_TRUE(p.InitWithXMLString(partial));
  EXPECT_EQ(p.myName, QStringLiteral("N"));
  EXPECT_TRUE(p.myResult.isEmpty() && p.mySection.isEmpty());
  EXPECT_TRUE(p.myApplyToRequests);
  EXPECT_FALSE(p.myApplyToReferrers || p.myApplyToBrowsers);
  EXPECT_EQ(Match(p, "abc", 1).text, "ac");
}
