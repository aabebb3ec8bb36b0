/*
 * Exercises the string pool, the counting dictionaries and the analysis result, which holds one
 * such dictionary per kind number. Text keys are interned in a pool shared by the result's text
 * dictionaries and its path graph, so equal texts end up as one pooled address. The tests cover
 * counting in first-insertion order, text versus integer keys, two-level dictionaries and their
 * snapshots, routing of kind numbers to fields, and week and month key packing. They also cover
 * the static filters for qualified names, fragments, own sites and referrer hosts, domains and
 * top-level domains.
 */
#include "model/QXAnalysisResult.h"

#include "app/shared/QXDictionary.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {
// Builds a one-level text dictionary, adding each key with its given count.
QXCountDictRef TextDict(std::initializer_list<std::pair<const char *, double>> entries) {
  auto d = QXCountDict::Create();
  for (const auto &[key, count] : entries)
    d->Add(key, count);
  return d;
}

// Lists keys and values in index order; keys come out as raw bytes through a reused buffer, so
// comparisons see the stored bytes.
std::vector<std::pair<std::string, double>> Entries(const QXCountDict &d) {
  std::vector<std::pair<std::string, double>> out;
  std::string buffer;
  for (int i = 0; i < d.Count(); ++i)
    out.emplace_back(std::string(d.KeyAsBytes(i, buffer)), d.Value(i));
  return out;
}

using E = std::vector<std::pair<std::string, double>>;
} // namespace

TEST(QXStringPool, InternsOnceAndKeepsAddresses) {
  QXStringPool pool;
  std::string a = "/index.html";
  const std::string_view first = pool.GetUniqueString(a);
  EXPECT_EQ(first, "/index.html");
  EXPECT_NE(first.data(), a.data()); // a copy owned by the pool
  // Many more texts force the table to grow; the first address must stay.
  for (int i = 0; i < 20000; ++i)
    pool.Intern("key" + std::to_string(i));
  std::string b = "/index.html";
  // An equal text in a different buffer gets back the very address handed out first, even after
  // 20000 further interns.
  EXPECT_EQ(pool.GetUniqueString(b).data(), first.data());
  // The count is the 20000 "key" texts plus "/index.html"; the second lookup of "/index.html"
  // added nothing.
  EXPECT_EQ(pool.Count(), 20001u);
  EXPECT_FALSE(pool.Find("missing").has_value());
  EXPECT_EQ(pool.View(*pool.Find("key7")), "key7");
  // Empty and long texts are texts like any other.
  const QXStringId empty = pool.Intern("");
  EXPECT_EQ(pool.Intern(std::string_view()), empty);
  const std::string big(100000, 'x');
  EXPECT_EQ(pool.View(pool.Intern(big)), big);
  EXPECT_EQ(pool.View(*pool.Find("key19999")), "key19999");
}

TEST(QXCountDict, CountsInInsertionOrderWithTextAndIntegerKeys) {
  auto text = QXCountDict::Create();
  for (const char *k : {"b", "a", "b", "c", "b"})
    text->Add(k);
  // "b" is added at positions 0, 2 and 4, so it stays first with 3, while "a" and "c" follow in
  // the order they first appeared.
  EXPECT_EQ(Entries(*text), (E{{"b", 3.0}, {"a", 1.0}, {"c", 1.0}}));
  EXPECT_EQ(text->CountOf("b"), 3.0);
  EXPECT_EQ(text->CountOf("zz"), 0.0);
  EXPECT_EQ(text->Total(), 5.0);
  EXPECT_EQ(text->KeyText(0), QStringLiteral("b"));
  EXPECT_FALSE(text->Find(int32_t(1)).has_value());

  auto integer = QXCountDict::Create(QXCountDict::KeyKind::Integer);
  integer->Add(int32_t(7));
  integer->Add(int32_t(-3));
  integer->Add(int32_t(7));
  ASSERT_EQ(integer->Count(), 2);
  EXPECT_EQ(integer->IntKey(0), 7);
  EXPECT_EQ(integer->Value(0), 2.0);
  EXPECT_EQ(integer->KeyText(1), QStringLiteral("-3"));
  EXPECT_EQ(integer->KeyValue(1), QXValue(-3));
  EXPECT_FALSE(integer->Find("7").has_value()); // text "7" and integer 7 differ
}

TEST(QXCountDict, KeysAreLatin1ForWindows) {
  auto d = QXCountDict::Create();
  // The lone byte 0xE9 is é in Latin-1 but is not valid UTF-8, so the expected text shows that
  // keys are read as Latin-1 both by KeyText and in the plain dictionary copy.
  d->Add(std::string_view("caf\xe9", 4));
  EXPECT_EQ(d->KeyText(0), QString::fromUtf8("café"));
  EXPECT_EQ(d->ToDictionary()->Key(0), QXValue(QString::fromUtf8("café")));
}

TEST(QXCountDict, TwoLevelHasInnerDictionariesAndASingleLevelView) {
  auto d = QXCountDict::Create(QXCountDict::KeyKind::Text, QXCountDict::Levels::Two);
  d->Inner("404").Add("a/x");
  d->Inner("200").Add("a/y");
  d->Inner("404").Add("a/z");
  d->Inner("404").Add("a/x");
  ASSERT_EQ(d->Count(), 2);
  EXPECT_EQ(Entries(*d->InnerAt(0)), (E{{"a/x", 2.0}, {"a/z", 1.0}}));
  // The outer value of a two-level entry is the sum of its inner counts: "404" holds a/x twice and
  // a/z once, giving 3.
  EXPECT_EQ(d->Value(0), 3.0);
  const QXCountDictRef single = d->SingleLevel();
  EXPECT_FALSE(single->IsTwoLevel());
  // The snapshot keeps the outer keys in first-insertion order with those summed counts: "404"
  // with 3 and "200" with 1.
  EXPECT_EQ(Entries(*single), (E{{"404", 3.0}, {"200", 1.0}}));
  // The view is a snapshot: later counts do not change it.
  d->Inner("200").Add("a/y");
  EXPECT_EQ(single->CountOf("200"), 1.0);
  EXPECT_EQ(d->CountOf("200"), 2.0);

  const QXDictionaryRef plain = d->ToDictionary();
  ASSERT_EQ(plain->Count(), 2);
  // Converted to a plain dictionary, each outer key maps to a nested dictionary of its inner
  // counts, so "a/x" is 2.
  EXPECT_EQ(plain->Value("404").Dictionary()->Value("a/x"), QXValue(2.0));

  // Labels that merge (200 and 200.0 both "OK") merge their inner dictionaries.
  auto relabelled = d->CreateEmptyLike();
  relabelled->Inner("OK").MergeFrom(*d->InnerAt(1));
  relabelled->Inner("OK").MergeFrom(*d->InnerAt(1));
  // By now "200" holds "a/y" twice, from the first add and the one made after the snapshot;
  // merging it twice gives 4.
  EXPECT_EQ(Entries(*relabelled->InnerAt(0)), (E{{"a/y", 4.0}}));
}

TEST(QXAnalysisResult, NewResultHasOneEmptyDictionaryPerKind) {
  using enum QXCountDict::Levels;
  using enum QXCountDict::KeyKind;
  // The expected shape of each kind: whether it is two-level and whether its keys are texts or
  // integers.
  const struct {
    int kind;
    QXCountDict::Levels levels;
    QXCountDict::KeyKind keys;
  } kinds[] = {{1, One, Text},     {2, Two, Text},     {3, Two, Text},    {4, One, Text},    {5, One, Text},
               {6, One, Text},     {7, One, Text},     {8, One, Integer}, {9, One, Integer}, {10, Two, Text},
               {11, One, Integer}, {12, One, Integer}, {13, One, Text},   {14, One, Text},   {20, One, Text}};
  // The table must list every kind, 15 in all, so this count fails whenever All and the table
  // disagree.
  ASSERT_EQ(QXDictKind::All().size(), std::size(kinds));
  QXAnalysisResult r;
  for (size_t i = 0; i < std::size(kinds); ++i) {
    const auto &row = kinds[i];
    SCOPED_TRACE(row.kind);
    EXPECT_EQ(QXDictKind::All()[i].id, row.kind); // by increasing number, as files list them
    EXPECT_EQ(QXDictKind::IndexOf(row.kind), int(i));
    const QXCountDictRef dict = r.GetDict(row.kind);
    ASSERT_TRUE(dict);
    EXPECT_TRUE(dict->IsEmpty());
    EXPECT_EQ(dict->IsTwoLevel(), row.levels == Two);
    EXPECT_EQ(dict->GetKeyKind(), row.keys);
    if (row.keys == Text) {
      // Text dictionaries use the result's shared pool; the integer ones are not checked here.
      EXPECT_EQ(dict->Pool(), r.allStrings);
    }
    for (size_t j = 0; j < i; ++j)
      EXPECT_NE(dict, r.GetDict(kinds[j].kind));
  }
  // Zero, 15, 19, 21, -1 and the int extremes have no dictionary and an index of -1.
  for (int kind : {0, 15, 19, 21, -1, INT32_MIN, INT32_MAX}) {
    SCOPED_TRACE(kind);
    EXPECT_FALSE(r.GetDict(kind));
    EXPECT_EQ(QXDictKind::IndexOf(kind), -1);
  }
  // A fresh result starts with every total at zero, null dates, an empty pool and an empty path
  // graph.
  EXPECT_TRUE(r.myMajorBrowsers->IsEmpty());
  EXPECT_EQ(r.allStrings->Count(), 0u);
  EXPECT_EQ(r.myTotalAccess + r.myTotalBytes + r.myTotalSkippedAccess + r.myTotalSkippedBytes, 0.0);
  EXPECT_TRUE(r.myFirstLogEntryDate.isNull());
  EXPECT_TRUE(r.myLastLogEntryDate.isNull());
  EXPECT_TRUE(r.myFirstAccess.isEmpty() && r.myLastAcess.isEmpty());
  ASSERT_TRUE(r.myPathAnalyzer);
  EXPECT_EQ(r.myPathAnalyzer->Count(), 0);
}

TEST(QXAnalysisResult, CountsByKindNumber) {
  QXAnalysisResult r;
  r.IncrementDictEntry(5, "/index.html");
  r.IncrementDictEntry(5, std::string("/index.html"));
  EXPECT_EQ(Entries(*r.myRequestedURLs), (E{{"/index.html", 2.0}}));

  // Every kind number reaches its own field.
  const struct {
    int kind;
    const QXCountDictRef *field;
  } rows[] = {{1, &r.myBrowsers},  {4, &r.myRefrerers},        {6, &r.mySearchStrings},   {7, &r.mySites},
              {13, &r.myVisitors}, {14, &r.MyIP2LocationDict}, {20, &r.myCrawlerVisitors}};
  for (const auto &row : rows) {
    SCOPED_TRACE(row.kind);
    r.IncrementDictEntry(row.kind, "k" + std::to_string(row.kind));
    // Each kind gets a key naming it; for example, kind 13 counts "k13" once in the visitors field
    // and holds nothing else.
    EXPECT_EQ((*row.field)->CountOf("k" + std::to_string(row.kind)), 1.0);
    EXPECT_EQ((*row.field)->Count(), 1);
  }

  // An unknown kind counts nothing but still pools the text.
  r.IncrementDictEntry(15, "lost");
  EXPECT_TRUE(r.allStrings->Find("lost").has_value());
  for (int kind : {1, 4, 5, 6, 7, 13, 14, 20})
    EXPECT_FALSE(r.GetDict(kind)->HasKey("lost"));

  // An empty key is a key.
  r.IncrementDictEntry(1, "");
  EXPECT_EQ(r.myBrowsers->CountOf(""), 1.0);
}

TEST(QXAnalysisResult, IntegerKindsAndTheirKeys) {
  QXAnalysisResult r;
  r.IncrementDictEntry(8, int32_t(1));
  r.IncrementDictEntry(8, int32_t(1));
  r.IncrementDictEntry(9, int32_t(23));
  r.IncrementDictEntry(12, QXAnalysisResult::MonthKey(2024, 12));
  r.IncrementDictEntry(99, int32_t(1));
  EXPECT_EQ(r.myTSDayOfWeek->CountOf(int32_t(1)), 2.0);
  EXPECT_EQ(r.myTSHour->CountOf(int32_t(23)), 1.0);
  EXPECT_EQ(r.myTSMonth->Count(), 1);
  // Integer keys offered to a text kind, or text keys to an integer kind, count nothing.
  r.IncrementDictEntry(5, int32_t(3));
  r.IncrementDictEntry(8, "3");
  EXPECT_TRUE(r.myRequestedURLs->IsEmpty());
  // The only entry there is the integer key 1, counted twice earlier; the text "3" was ignored.
  EXPECT_EQ(r.myTSDayOfWeek->Count(), 1);

  // Week 53 of one year and week 1 of the next never share a key; neither do months.
  EXPECT_NE(QXAnalysisResult::WeekKey(2023, 53), QXAnalysisResult::WeekKey(2024, 1));
  // Week 54 of 2000 must not collide with week 2 of 2001; together with the round trip below, this
  // shows that a week past 52 is kept as given rather than carried into the next year.
  EXPECT_NE(QXAnalysisResult::WeekKey(2000, 54), QXAnalysisResult::WeekKey(2001, 2));
  // Every week up to 54 and every month of each of these years unpacks to the year and number it
  // was packed from.
  for (int year : {1999, 2000, 2024}) {
    for (int week = 1; week <= 54; ++week) {
      const int32_t key = QXAnalysisResult::WeekKey(year, week);
      EXPECT_EQ(QXAnalysisResult::YearOfWeekKey(key), year);
      EXPECT_EQ(QXAnalysisResult::WeekOfWeekKey(key), week);
    }
    for (int month = 1; month <= 12; ++month) {
      const int32_t key = QXAnalysisResult::MonthKey(year, month);
      EXPECT_EQ(QXAnalysisResult::YearOfMonthKey(key), year);
      EXPECT_EQ(QXAnalysisResult::MonthOfMonthKey(key), month);
    }
  }
}

TEST(QXAnalysisResult, TwoLevelKindsAndThePool) {
  QXAnalysisResult r;
  r.IncrementDDictEntry(2, "404", "site/a");
  r.IncrementDDictEntry(2, "404", "site/b");
  ASSERT_EQ(r.myHTTPResults->Count(), 1);
  EXPECT_EQ(Entries(*r.myHTTPResults->InnerAt(0)), (E{{"site/a", 1.0}, {"site/b", 1.0}}));
  r.IncrementDDictEntry(10, "HTTP Command", "GET");
  r.IncrementDDictEntry(3, "Companies", "X");
  r.IncrementDDictEntry(11, "a", "b"); // not a two-level kind
  r.IncrementDDictEntry(15, "outer", "inner");
  EXPECT_EQ(r.mySpecialResultDict->InnerFor("HTTP Command")->CountOf("GET"), 1.0);
  EXPECT_EQ(r.myLocations->CountOf("Companies"), 1.0);
  EXPECT_TRUE(r.myTSWeekOfYear->IsEmpty());
  EXPECT_TRUE(r.allStrings->Find("outer") && r.allStrings->Find("inner"));

  // Equal texts from different buffers end as one key, the pooled text.
  std::string a = "Mozilla", b = "Mozilla";
  r.IncrementDictEntry(1, a);
  r.IncrementDictEntry(1, b);
  ASSERT_EQ(r.myBrowsers->Count(), 1);
  EXPECT_EQ(r.myBrowsers->Value(0), 2.0);
  // Both keys point at the pooled copy, not at either caller's buffer.
  EXPECT_EQ(r.myBrowsers->KeyBytes(0).data(), r.GetUniqueString("Mozilla").data());
  EXPECT_EQ(r.myHTTPResults->InnerAt(0)->KeyBytes(0).data(), r.GetUniqueString("site/a").data());

  // The path graph interns its URLs in the same pool: a referrer is held once.
  r.IncrementDictEntry(QXAnalysisResult::kReferrers, "http://r.org/x");
  r.myPathAnalyzer->HandleWayPoint("s", "http://r.org/x", "/p");
  const size_t texts = r.allStrings->Count();
  EXPECT_EQ(r.myPathAnalyzer->GetWayPoint("http://r.org/x")->URL().data(), r.myRefrerers->KeyBytes(0).data());
  r.IncrementDictEntry(QXAnalysisResult::kRequestedURLs, "http://s/p");
  EXPECT_EQ(r.allStrings->Count(), texts);
}

TEST(QXAnalysisResult, FieldsAreTheDictionariesOfTheirKinds) {
  QXAnalysisResult r;
  const struct {
    int kind;
    QXCountDictRef *field;
  } rows[] = {{1, &r.myBrowsers},      {2, &r.myHTTPResults},        {3, &r.myLocations},       {4, &r.myRefrerers},
              {5, &r.myRequestedURLs}, {6, &r.mySearchStrings},      {7, &r.mySites},           {8, &r.myTSDayOfWeek},
              {9, &r.myTSHour},        {10, &r.mySpecialResultDict}, {11, &r.myTSWeekOfYear},   {12, &r.myTSMonth},
              {13, &r.myVisitors},     {14, &r.MyIP2LocationDict},   {20, &r.myCrawlerVisitors}};
  std::vector<QXCountDictRef> replacements;
  for (const auto &row : rows) {
    SCOPED_TRACE(row.kind);
    // Each field starts out as the dictionary that GetDict returns for its kind.
    EXPECT_EQ(*row.field, r.GetDict(row.kind));
    // Assigning the field replaces the kind's dictionary and no other.
    replacements.push_back((*row.field)->CreateEmptyLike());
    *row.field = replacements.back();
    EXPECT_EQ(r.GetDict(row.kind), replacements.back());
  }
  // After all fifteen swaps, each kind still returns its own replacement, so no assignment
  // disturbed another field.
  for (size_t i = 0; i < std::size(rows); ++i)
    EXPECT_EQ(r.GetDict(rows[i].kind), replacements[i]);
}

TEST(QXAnalysisResult, ReplacedDictionariesStillCount) {
  // Post-processing may put a dictionary with its own pool in a field.
  QXAnalysisResult r;
  r.myBrowsers = QXCountDict::Create();
  r.IncrementDictEntry(1, "x");
  r.IncrementDictEntry(1, "x");
  EXPECT_EQ(r.myBrowsers->CountOf("x"), 2.0);
  r.myHTTPResults = QXCountDict::Create(QXCountDict::KeyKind::Text, QXCountDict::Levels::Two);
  r.IncrementDDictEntry(2, "OK", "p");
  EXPECT_EQ(r.myHTTPResults->CountOf("OK"), 1.0);
}

TEST(QXAnalysisResultFilters, IsFQDN) {
  const struct {
    const char *text;
    bool fqdn;
  } rows[] = {{"www.example.com", true},
              {"HOST", true},
              {"1.2.3.4", false},
              {"example.com.", false},
              {"", false},
              {"a-", false},
              {"z", true},
              {"\xe9", false}};
  for (const auto &row : rows) {
    SCOPED_TRACE(row.text);
    // A single label such as "HOST" or "z" passes; dotted numbers, a trailing dot or hyphen, an
    // empty text and a non-ASCII byte do not.
    EXPECT_EQ(QXAnalysisResult::IsFQDN(row.text), row.fqdn);
  }
  const auto visitors = TextDict({{"a.example.com", 3}, {"10.0.0.1", 2}, {"b.org", 1}, {"c.", 1}});
  // Only entries that pass IsFQDN stay, with their counts and in their original order, so the
  // address and "c." are dropped.
  EXPECT_EQ(Entries(*QXAnalysisResult::FilterResolvedEntries(*visitors)), (E{{"a.example.com", 3}, {"b.org", 1}}));
}

TEST(QXAnalysisResultFilters, FragmentsAreExactBytes) {
  const auto browsers = TextDict({{"Mozilla (Mac; PPC)", 4}, {"mac thing", 1}, {"Safari OS X", 2}, {"Windows", 5}});
  const QString filter = QStringLiteral("Mac,PPC,OS X");
  // The filter is a comma-separated list of fragments; an entry stays when any fragment occurs in
  // its key with exact case, so "mac thing" and "Windows" are dropped.
  EXPECT_EQ(Entries(*QXAnalysisResult::FilterDictEntries(*browsers, filter)),
            (E{{"Mozilla (Mac; PPC)", 4}, {"Safari OS X", 2}}));
  EXPECT_TRUE(QXAnalysisResult::HasDictEntry(*browsers, filter));
  // Case matters: neither "MAC" nor "ppc" occurs exactly in any key.
  EXPECT_FALSE(QXAnalysisResult::HasDictEntry(*browsers, QStringLiteral("MAC,ppc")));
  EXPECT_FALSE(QXAnalysisResult::HasDictEntry(*QXCountDict::Create(), QStringLiteral(".html,.htm")));

  // A filtered two-level dictionary shares its inner dictionaries.
  auto two = QXCountDict::Create(QXCountDict::KeyKind::Text, QXCountDict::Levels::Two);
  two->Inner("Mac").Add("x");
  two->Inner("Win").Add("y");
  const QXCountDictRef filtered = QXAnalysisResult::FilterDictEntries(*two, QStringLiteral("Mac"));
  ASSERT_EQ(filtered->Count(), 1);
  // The kept entry's inner dictionary is the same object, so a change to it shows in both
  // dictionaries.
  EXPECT_EQ(filtered->InnerAt(0), two->InnerAt(0));
}

TEST(QXAnalysisResultFilters, RemoveOwnSites) {
  QXAnalysisResult r;
  r.IncrementDictEntry(7, "a.b");
  const auto refs =
      TextDict({{"http://a.b/page", 1}, {"https://a.b/page", 2}, {"http://a.b.c/page", 3}, {"http://other.org/", 4}});
  // With "a.b" as the own site, the http referrers to "a.b" and to "a.b.c" are dropped, while the
  // https one to "a.b" and the foreign one stay.
  EXPECT_EQ(Entries(*r.RemoveOwnSites(*refs)), (E{{"https://a.b/page", 2}, {"http://other.org/", 4}}));
  QXAnalysisResult none;
  EXPECT_EQ(none.RemoveOwnSites(*refs)->Count(), 4);
}

TEST(QXAnalysisResultFilters, ReferrerGrouping) {
  const auto refs = TextDict({{"http://a.b.c/x", 3},
                              {"https://a.b.c/y", 2},
                              {"http://b.c/", 1},
                              {"http://localhost/z", 1},
                              {"http://1.2.3.4/q", 1},
                              {"/local/path", 7},
                              {"http://hostonly", 1}});
  // Hosts merge across schemes, so "a.b.c" sums 3 and 2 to 5; the path without a host is left out,
  // and an address or a bare host is kept as it is.
  EXPECT_EQ(Entries(*QXAnalysisResult::GetReferrerHosts(*refs)),
            (E{{"a.b.c", 5}, {"b.c", 1}, {"localhost", 1}, {"1.2.3.4", 1}, {"hostonly", 1}}));
  EXPECT_EQ(Entries(*QXAnalysisResult::GetReferrerDomains(*refs)),
            (E{{"b.c", 6}, {"localhost", 1}, {"3.4", 1}, {"hostonly", 1}}));
  // Top-level domains keep only the last label, so all three hosts ending in "c" fold into one
  // entry with 6.
  EXPECT_EQ(Entries(*QXAnalysisResult::GetReferrerTLDomains(*refs)),
            (E{{"c", 6}, {"localhost", 1}, {"4", 1}, {"hostonly", 1}}));

  // Odd hosts cut like the label-by-label rule: ".b" keeps two parts, "a.b." has an empty last label.
  const auto odd = TextDict({{"http://a..b/", 1}, {"http://a.b./", 1}});
  EXPECT_EQ(Entries(*QXAnalysisResult::GetReferrerDomains(*odd)), (E{{".b", 1}, {"b.", 1}}));
  // Of "a..b" only the last label "b" remains; "a.b." has an empty last label and yields no entry.
  EXPECT_EQ(Entries(*QXAnalysisResult::GetReferrerTLDomains(*odd)), (E{{"b", 1}}));

  // The forms without arguments leave out the run's own sites.
  QXAnalysisResult r;
  r.IncrementDictEntry(7, "mine.org");
  r.IncrementDictEntry(4, "http://mine.org/a");
  r.IncrementDictEntry(4, "http://www.google.de/search?q=x");
  r.IncrementDictEntry(4, "http://www.google.de/search?q=y");
  // The referrer into the run's own site "mine.org" is left out, and the two search referrers
  // share one host with a count of 2.
  EXPECT_EQ(Entries(*r.GetReferrerHosts()), (E{{"www.google.de", 2}}));
  EXPECT_EQ(Entries(*r.GetReferrerDomains()), (E{{"google.de", 2}}));
  EXPECT_EQ(Entries(*r.GetReferrerTLDomains()), (E{{"de", 2}}));
  EXPECT_EQ(r.myRefrerers->Count(), 3); // unchanged
}
