/*
 * Exercises the chart data layer. QXChartSource turns a chart key into QXChartData over one of the
 * result's dictionaries, deriving some reports and keeping them under an entry limit. QXChartData
 * answers filters through Matching and orders entries highest count first through ChartOrder.
 * QXChartFeed supplies helpers that split queries into words, detect two-level dictionaries, sum
 * counts and clamp them to whole numbers. The Entries helpers render chosen indexes as
 * "key=count", so each test compares plain string lists.
 */
#include "results/QXChartSource.h"
#include "results/QXChartData.h"
#include "results/QXChartFeed.h"

#include "tests/results/ResultFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

namespace {

// "key=count" for each key of a dictionary, reduced to one level as the chart shows it.
QStringList Entries(const QXChartData &data, const std::vector<int> &indexes) {
  QStringList out;
  // Counts are cast to qint64 before printing, so a large whole count prints as full digits rather
  // than in the exponent form QString::number uses for doubles.
  for (int i : indexes)
    out << data.Text(i) + QLatin1Char('=') + QString::number(qint64(data.Value(i)));
  return out;
}

// An empty filter selects every entry, as the first row of the filter test shows, so this lists
// the whole chart in the order Matching returns.
QStringList Entries(const QXChartData &data) {
  return Entries(data, data.Matching(QString()));
}

} // namespace

// Each row lists the entries a chart ID must show from the full fixture and whether it honours a
// filter; only 900 to 904 do not. Derived reports sum what they merge: 202 joins 5 and 3 into 8,
// and 504 folds 6 and 1 into other.org=7. 602 counts car 3 + 2 + 2 = 7, because the last query
// holds it twice. 8 reduces Europe's inner counts 3 and 1 to 4.
TEST(QXChartSourceTest, EveryChartIDChartsItsDictionary) {
  const auto result = ResultFixture::Full();
  struct Row {
    int32_t id;
    const char *section;
    std::vector<const char *> entries;
    bool filtered;
  };
  const Row rows[] = {
      {900, "", {"Sunday=4", "Monday=6"}, false},
      {901, "", {"Sunday=4", "Monday=6"}, false},
      {902, "", {"2004 - 05=10"}, false},
      {903, "", {"13:00 - 13:59=10"}, false},
      {904, "", {"2004 - 20=10"}, false},
      {200,
       "",
       {"Mozilla/5.0 (Windows NT 10.0)=5", "Mozilla/5.0 (X11; Linux x86_64)=3", "Mozilla/4.0 (Macintosh; PPC)=2"},
       true},
      {201,
       "",
       {"Mozilla/5.0 (Windows NT 10.0)=5", "Mozilla/5.0 (X11; Linux x86_64)=3", "Mozilla/4.0 (Macintosh; PPC)=2"},
       true},
      {202, "", {"Mozilla/5.0 =8", "Mozilla/4.0 =2"}, true},
      {203, "", {"Mozilla/4.0 (Macintosh; PPC)=2"}, true},
      {204, "", {"Mozilla/5.0 (X11; Linux x86_64)=3"}, true},
      {205, "", {"Mozilla/5.0 (Windows NT 10.0)=5"}, true},
      {500,
       "",
       {"http://www.example.com/a.html=4", "http://search.other.org/q?x=6", "https://news.other.org/b=1"},
       true},
      {501,
       "",
       {"http://www.example.com/a.html=4", "http://search.other.org/q?x=6", "https://news.other.org/b=1"},
       true},
      {502, "", {"http://search.other.org/q?x=6", "https://news.other.org/b=1"}, true},
      {503, "", {"search.other.org=6", "news.other.org=1"}, true},
      {504, "", {"other.org=7"}, true},
      {100, "", {"10.0.0.1=6", "host.example.net=3"}, true},
      {101, "", {"10.0.0.1=6", "host.example.net=3"}, true},
      {102, "", {"host.example.net=3"}, true},
      {103, "", {"Googlebot=5"}, true},
      {3, "", {"www.example.com=20"}, true},
      {400, "", {"/index.html=9", "/shop.php=4", "/files/tool.zip=2", "/img/logo.gif=7"}, true},
      {402, "", {"/index.html=9", "/shop.php=4", "/files/tool.zip=2", "/img/logo.gif=7"}, true},
      {401, "", {"/files/tool.zip=2"}, true},
      {403, "", {"/index.html=9"}, true},
      {404, "", {"/shop.php=4"}, true},
      {405, "", {}, true},
      {600, "", {"red car=3", "car=2", " car  car =1"}, true},
      {601, "", {"red car=3", "car=2", " car  car =1"}, true},
      {602, "", {"red=3", "car=7"}, true},
      {7, "", {"200 : OK=13", "404 : Not Found=2"}, true},
      {8, "", {"Europe=4", "America=7"}, true},
      {-1000, "Europe", {"de=3", "fr=1"}, true},
      {-1001, "America", {"us=7"}, true},
      {-1, "Sent Data", {"small=2", "large=5"}, true},
      {-2, "HTTP Command", {"GET=11", "POST=1"}, true},
  };
  QXChartSource source(result);
  for (const Row &row : rows) {
    SCOPED_TRACE(row.id);
    const QXChartDataRef data = source.Get(QXChartKey{row.id, row.section});
    // ASSERT ends this row's check before *data is read; an empty chart such as 405 must still
    // come back non-null.
    ASSERT_NE(data, nullptr);
    QStringList expected;
    for (const char *entry : row.entries)
      expected << QString::fromLatin1(entry);
    EXPECT_EQ(Entries(*data), expected);
    EXPECT_EQ(data->Filtered(), row.filtered);
  }
}

// IDs listed without a source, an unlisted ID, unknown section names and a location name asked
// under a special-section ID all yield null. A source built without a result does too.
TEST(QXChartSourceTest, IDsWithoutASourceAndMissingSectionsChartNothing) {
  QXChartSource source(ResultFixture::Full());
  for (const QXChartKey &key :
       {QXChartKey{0, {}}, QXChartKey{10, {}}, QXChartKey{1000, {}}, QXChartKey{1002, {}}, QXChartKey{777, {}},
        QXChartKey{-3, "No Such Section"}, QXChartKey{-1002, "Atlantis"}, QXChartKey{-1, "Europe"}}) {
    SCOPED_TRACE(key.id);
    EXPECT_EQ(source.Get(key), nullptr);
  }
  EXPECT_EQ(QXChartSource(nullptr).Get(QXChartKey{402, {}}), nullptr);
}

TEST(QXChartSourceTest, PlainReportsShareTheResultsDictionaryAndDerivedOnesAreMadeOnce) {
  const auto result = ResultFixture::Full();
  QXChartSource source(result);
  const QXChartDataRef pages = source.Get(QXChartKey{402, {}});
  // Pointer equality shows that the plain page report wraps the result's own dictionary rather
  // than a copy.
  EXPECT_EQ(pages->Dict(), result->myRequestedURLs);
  const QXChartDataRef hosts = source.Get(QXChartKey{503, {}});
  const QXChartDataRef words = source.Get(QXChartKey{602, {}});
  // Asked again, the same prepared reports come back: nothing is derived anew.
  EXPECT_EQ(source.Get(QXChartKey{503, {}}), hosts);
  EXPECT_EQ(source.Get(QXChartKey{602, {}}), words);
  EXPECT_EQ(source.Get(QXChartKey{402, {}}), pages);
  // Two sections with the same ID range but other keys are kept apart.
  EXPECT_NE(source.Get(QXChartKey{-1, "Sent Data"}), source.Get(QXChartKey{-1, "HTTP Command"}));
}

// Six URLs give 402 and 400 six entries each and 403 none. After the third Get the kept total is 6
// + 0 + 6 = 12, past the limit of 10. Each later rebuild of 402 or 400 pushes it to 12 again, so
// both come back as new objects while the empty 403 keeps its pointer.
TEST(QXChartSourceTest, TheKeptReportsStayWithinTheirLimitAndTheLastOneAlwaysStays) {
  auto result = QXAnalysisResult::Create();
  for (int i = 0; i < 6; ++i)
    result->myRequestedURLs->Add(std::string_view("/p" + std::to_string(i)));
  QXChartSource source(result, /*keptEntries=*/10);
  const QXChartDataRef all = source.Get(QXChartKey{402, {}});
  const QXChartDataRef html = source.Get(QXChartKey{403, {}}); // no entries
  const QXChartDataRef again = source.Get(QXChartKey{400, {}});
  // 400 and 402 together pass the limit: the older one was let go, the small one stays.
  EXPECT_EQ(source.Get(QXChartKey{403, {}}), html);
  EXPECT_NE(source.Get(QXChartKey{402, {}}), all);
  EXPECT_NE(source.Get(QXChartKey{400, {}}), again);
  // One report larger than the limit is still kept while it is the last one.
  QXChartSource tiny(result, /*keptEntries=*/1);
  // With a limit of 1, the six-entry report already passes the limit on its own, yet a second Get
  // returns the same object.
  const QXChartDataRef big = tiny.Get(QXChartKey{402, {}});
  EXPECT_EQ(tiny.Get(QXChartKey{402, {}}), big);
}

// Each row pairs a chart with a filter and the entries it must keep, in key order. "html" finds
// /index.html while "HTML" finds nothing, and "nowhere" empties every chart except the unfiltered
// 901.
TEST(QXChartDataTest, TheFilterTestsTheChartedKeysWithLetterCase) {
  const auto result = ResultFixture::Full();
  QXChartSource source(result);
  struct Row {
    int32_t id;
    const char *section;
    const char *filter;
    std::vector<const char *> entries;
  };
  const Row rows[] = {
      {402, "", "", {"/index.html=9", "/shop.php=4", "/files/tool.zip=2", "/img/logo.gif=7"}},
      {402, "", "html", {"/index.html=9"}},
      {402, "", "HTML", {}},
      {402, "", "nowhere", {}},
      // The time reports are never filtered.
      {901, "", "nowhere", {"Sunday=4", "Monday=6"}},
      // Words, not queries, are tested.
      {602, "", "re", {"red=3"}},
      // A reduced two-level report is filtered by its outer keys.
      {8, "", "Eur", {"Europe=4"}},
      {-1000, "Europe", "d", {"de=3"}},
      // No key can hold a character outside ISO Latin-1.
      {402, "", "\xe2\x82\xac", {}},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(std::to_string(row.id) + " " + row.filter);
    const QXChartDataRef data = source.Get(QXChartKey{row.id, row.section});
    ASSERT_NE(data, nullptr);
    QStringList expected;
    for (const char *entry : row.entries)
      expected << QString::fromLatin1(entry);
    // The filter goes through fromUtf8, so the last row reaches Matching as one character rather
    // than as raw bytes.
    EXPECT_EQ(Entries(*data, data->Matching(QString::fromUtf8(row.filter))), expected);
  }
  // The two-level report stays two-level for the details window.
  EXPECT_TRUE(source.Get(QXChartKey{8, {}})->Dict()->IsTwoLevel());
}

// "red car" yields red 3 and car 3, "car" adds 2, and "  car  car" adds 1 twice, giving car 7. The
// all-blank query adds no word, which leaves three words with red expected at index 0.
TEST(QXChartFeedTest, WordsOfQueries) {
  auto queries = QXCountDict::Create();
  ResultFixture::Fill(*queries, {{"red car", 3}, {"car", 2}, {"  car  car", 1}, {"   ", 9}, {"\tblue\t", 4}});
  const auto words = QXChartFeed::ConvertSingleWordDict(*queries);
  ASSERT_EQ(words->Count(), 3);
  EXPECT_EQ(words->KeyText(0), QStringLiteral("red"));
  EXPECT_EQ(words->CountOf("red"), 3);
  EXPECT_EQ(words->CountOf("car"), 7);
  // Cut at blanks only, then trimmed of any white space.
  EXPECT_EQ(words->CountOf("blue"), 4);
}

TEST(QXChartFeedTest, TwoLevelTestSumsAndWholeCounts) {
  auto empty = QXCountDict::Create(QXCountDict::KeyKind::Text, QXCountDict::Levels::Two);
  // IsDDict needs both two levels and at least one inner entry, so null, an empty two-level
  // dictionary and a filled flat one all fail.
  EXPECT_FALSE(QXChartFeed::IsDDict(nullptr));
  EXPECT_FALSE(QXChartFeed::IsDDict(empty.get()));
  auto flat = QXCountDict::Create();
  ResultFixture::Fill(*flat, {{"a", 1}});
  EXPECT_FALSE(QXChartFeed::IsDDict(flat.get()));
  ResultFixture::FillInner(*empty, "x", {{"a", 1}});
  EXPECT_TRUE(QXChartFeed::IsDDict(empty.get()));

  EXPECT_EQ(QXChartFeed::SumOfValues(*QXCountDict::Create()), 0);
  // Sums beyond 32 bits stay exact.
  auto big = QXCountDict::Create();
  // 2147483647 + 2147483647 + 2 = 4294967296, which no 32-bit integer holds, so the sum must be
  // kept in 64 bits.
  ResultFixture::Fill(*big, {{"a", 2147483647.0}, {"b", 2147483647.0}, {"c", 2.0}});
  EXPECT_EQ(QXChartFeed::SumOfValues(*big), int64_t(4294967296));

  // NaN maps to 0, out-of-range doubles clamp to the int64 limits, and fractions are truncated, so
  // 7.9 becomes 7.
  EXPECT_EQ(QXChartFeed::WholeCount(std::nan("")), 0);
  EXPECT_EQ(QXChartFeed::WholeCount(1e300), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(QXChartFeed::WholeCount(-1e300), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(QXChartFeed::WholeCount(7.9), 7);
}

// With d=9, b=5, e=5 and a, c, f at 2, the order is d, then b before e, then a, c, f: ties keep
// their key order.
TEST(QXChartDataTest, TheChartOrderIsHighestFirstWithTiesInKeyOrder) {
  auto dict = QXCountDict::Create();
  ResultFixture::Fill(*dict, {{"a", 2}, {"b", 5}, {"c", 2}, {"d", 9}, {"e", 5}, {"f", 2}});
  const QXChartData data(dict, true);
  EXPECT_EQ(Entries(data, *data.ChartOrder(QString())),
            ResultFixture::Strings({"d=9", "b=5", "e=5", "a=2", "c=2", "f=2"}));
  EXPECT_EQ(Entries(data, *data.ChartOrder(QStringLiteral("c"))), ResultFixture::Strings({"c=2"}));
}

TEST(QXChartDataTest, TypingAndDeletingGiveTheOrdersOfAFreshReport) {
  // Keys whose counts tie and differ, so the chart order is not the key order.
  auto dict = QXCountDict::Create();
  for (int i = 0; i < 400; ++i)
    dict->Add("/shop/item-" + std::to_string(i) + (i % 3 ? ".html" : ".php"), double(1 + (i * 7) % 13));
  // typed is kept across the whole filter sequence while fresh is rebuilt for each filter, so
  // nothing carried between filters may change an order.
  const QXChartData typed(dict, true);
  // Typing, deleting back to a kept filter, a filter holding none of the kept ones, a filter
  // that every key holds, one no key holds, and one with a character no key can hold.
  const char *const filters[] = {"i", "it", "item-1", "item-12", "item-1", "", "1", "12", "html",
                                 "/", "/shop/", "nothing", "it", "\xe2\x82\xac"};
  for (const char *text : filters) {
    SCOPED_TRACE(text);
    const QString filter = QString::fromUtf8(text);
    const QXChartData fresh(dict, true);
    EXPECT_EQ(*typed.ChartOrder(filter), *fresh.ChartOrder(filter));
    // The chart order of the key order's matches.
    std::vector<int> expected = fresh.Matching(filter);
    // The reference is a stable descending sort of the plain matches, so equal counts stay in key
    // order.
    std::stable_sort(expected.begin(), expected.end(),
                     [&](int a, int b) { return fresh.Value(a) > fresh.Value(b); });
    EXPECT_EQ(*typed.ChartOrder(filter), expected);
  }
  // A filter typed again is the order kept for it; one that every key holds is the full order.
  EXPECT_EQ(typed.ChartOrder(QStringLiteral("item-1")), typed.ChartOrder(QStringLiteral("item-1")));
  EXPECT_EQ(typed.ChartOrder(QStringLiteral("/")), typed.ChartOrder(QString()));
}

TEST(QXChartDataTest, ChartOrderOfCountsFarApartAndAlike) {
  const struct {
    const char *name;
    std::vector<double> counts;
  } rows[] = {
      {"all alike", {3, 3, 3, 3}},
      {"few distances", {1, 5, 2, 5, 1, 9}},
      {"distances beyond the counting sort", {1, 5000000, 70000, 5000000, 3, 1e9}},
      {"counts beyond the radix sort", {1, 9e15, 2, 9e15, 5e9}},
      {"none", {}},
  };
  // Every count set, from all ties to values up to 9e15 and the empty one, must give the same
  // order as a stable descending sort of its raw counts.
  for (const auto &row : rows) {
    SCOPED_TRACE(row.name);
    auto dict = QXCountDict::Create();
    for (size_t i = 0; i < row.counts.size(); ++i)
      dict->Add("k" + std::to_string(i), row.counts[i]);
    const QXChartData data(dict, true);
    std::vector<int> expected(row.counts.size());
    // Key i is "k" + i, and with at most six keys index order equals key order, so the ties in the
    // expected order keep key order.
    std::iota(expected.begin(), expected.end(), 0);
    std::stable_sort(expected.begin(), expected.end(),
                     [&](int a, int b) { return row.counts[size_t(a)] > row.counts[size_t(b)]; });
    EXPECT_EQ(*data.ChartOrder(QString()), expected);
  }
}
