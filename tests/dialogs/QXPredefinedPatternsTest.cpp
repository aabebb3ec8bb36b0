/*
 * Pins the table of predefined match patterns that a dialog offers by category, and how the chosen
 * rows reach an analyser. Rows are read per category through Rows, or through RowsForSelection
 * over an array of category ticks, which joins the categories in a fixed order. With all six
 * ticked, row n of the table is element n - 1. Chosen rows are loaded into QXMatchPattern objects
 * and run on sample texts. AddToAnalyser appends them to a QXWebAnalyser's special pattern list.
 * Several checks pin odd spacing and spelling in names, sections and results exactly as they are
 * stored.
 */
#include "dialogs/QXPredefinedPatterns.h"
#include "engine/QXWebAnalyser.h"
#include "model/QXMatchPattern.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <string>

namespace {

using P = QXPredefinedPatterns;

// All rows in table order: row n of the table is element n - 1.
std::vector<const P::Row *> AllRows() {
  // One flag per category, in Category order. All true returns the whole table.
  const bool all[P::kCategoryCount] = {true, true, true, true, true, true};
  return P::RowsForSelection(all);
}

QString Text(const char *s) {
  return QString::fromLatin1(s);
}

} // namespace

TEST(QXPredefinedPatterns, SixCategoriesOf65Rows) {
  // The counts add up to 65 (14 + 12 + 2 + 23 + 11 + 3). In this order they give the row numbers
  // used below: file types 1-14, search engines 15-26, AdWords 27-28, languages 29-51, systems
  // 52-62, hits per day 63-65.
  const struct {
    P::Category category;
    size_t count;
    const char *firstName;
  } rows[] = {
      {P::kFileTypes, 14, "PHP "},    {P::kSearchEngines, 12, "Google"}, {P::kAdWords, 2, "AddWord"},
      {P::kLanguages, 23, "Locales"}, {P::kSystems, 11, "Systems"},      {P::kHitsPerDay, 3, "Hits"},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.firstName);
    ASSERT_EQ(P::Rows(row.category).size(), row.count);
    EXPECT_STREQ(P::Rows(row.category)[0].name, row.firstName);
  }
  const auto all = AllRows();
  ASSERT_EQ(all.size(), 65u);
  for (size_t i = 0; i < all.size(); ++i) {
    SCOPED_TRACE(i + 1);
    const P::Row &row = *all[i];
    // Each row applies to exactly one of requests, referrers and browsers.
    EXPECT_EQ(int(row.applyToRequests) + int(row.applyToReferrers) + int(row.applyToBrowsers), 1);
    // Each pattern must compile as a Qt regular expression, and errorString names the problem when
    // one does not.
    const QRegularExpression re(Text(row.pattern), QRegularExpression::CaseInsensitiveOption);
    EXPECT_TRUE(re.isValid()) << re.errorString().toStdString();
  }
}

// Spacing, spelling and punctuation are compared byte for byte, so any tidying of the table fails
// here. This covers the doubled spaces in rows 16 and 18, the trailing period on sections 57 and
// 58 but not 56, and the odd spellings in rows 27 and 51.
TEST(QXPredefinedPatterns, ValuesThatAreEasyToSmoothAway) {
  const auto all = AllRows();
  auto row = [&](int n) -> const P::Row & { return *all[size_t(n - 1)]; };
  EXPECT_STREQ(row(16).result, "Retrieved  '\\1' ");
  EXPECT_STREQ(row(17).result, "Retrieved '\\1' ");
  EXPECT_STREQ(row(18).result, "Retrieved  '\\1' ");
  EXPECT_STREQ(row(17).section, row(18).section);
  EXPECT_STREQ(row(26).result, " From Froogle '\\1'");
  EXPECT_STREQ(row(27).name, "AddWord");
  EXPECT_STREQ(row(27).result, " AdWords '\\1' ");
  EXPECT_STREQ(row(57).section, "Operating Systems.");
  EXPECT_STREQ(row(58).section, "Operating Systems.");
  EXPECT_STREQ(row(56).section, "Operating Systems");
  EXPECT_STREQ(row(1).name, "PHP ");
  EXPECT_STREQ(row(64).name, "Subdirectories ");
  EXPECT_STREQ(row(65).name, "Root Directory ");
  EXPECT_STREQ(row(50).pattern, ".*[^a-zA-Z](nk-[a-zA-Z][a-zA-Z])[^a-zA-Z].*");
  EXPECT_STREQ(row(51).result, " Korean/Koera]");
  // rfind("  ", 0) returns 0 only when the result starts with two spaces, as every systems result
  // does.
  for (int n = 52; n <= 62; ++n)
    EXPECT_EQ(std::string(row(n).result).rfind("  ", 0), 0u) << n;
}

// Each case loads one table row into a fresh QXMatchPattern and runs it on a text of the given
// kind. A match rewrites the text in place; a miss must leave it unchanged.
TEST(QXPredefinedPatterns, RowsRewriteTheirTexts) {
  const auto all = AllRows();
  const struct {
    int row;
    int kind;
    const char *input;
    const char *output; // null: no match
  } rows[] = {
      {15, QXMatchPattern::kBrowser, "Mozilla/5.0 (compatible; Googlebot/2.1)", " 2009-03-07 "},
      {16, QXMatchPattern::kRequest, "/robots.txt", "Retrieved  'robots.txt' "},
      {17, QXMatchPattern::kRequest, "/sitemap.xml.gz", "Retrieved 'sitemap.xml' "},
      {18, QXMatchPattern::kRequest, "/sitemap.xml.gz", "Retrieved  'sitemap.xml.gz' "},
      // No group in the pattern: the back-reference expands to the empty text.
      {22, QXMatchPattern::kReferrer, "http://www.a9.com/q", " From A9 '' "},
      {24, QXMatchPattern::kReferrer, "http://www.google.de/search?q=x", " From Google 'de' "},
      {29, QXMatchPattern::kBrowser, "Mozilla/5.0 (Macintosh; U; PPC Mac OS X; de-de) Safari", " de-de"},
      {32, QXMatchPattern::kBrowser, "Mozilla/5.0 (Macintosh; U; PPC Mac OS X; DE-DE) Safari", " German/Germany"},
      {52, QXMatchPattern::kBrowser, "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1)", "  Windows XP"},
      {62, QXMatchPattern::kBrowser, "Mozilla/5.0 (X11; Linux x86_64)", "  Linux"},
      // Every identification, also an empty one, counts under its date.
      {63, QXMatchPattern::kBrowser, "Mozilla/4.0", " 2009-03-07 "},
      {63, QXMatchPattern::kBrowser, "", " 2009-03-07 "},
      {64, QXMatchPattern::kRequest, "/docs/x/index.html", " docs/x"},
      {64, QXMatchPattern::kRequest, "/index.html", nullptr},
      {65, QXMatchPattern::kRequest, "/index.html", " /"},
      {8, QXMatchPattern::kRequest, "/img/a.GIF?x=1", " GIF"},
      {8, QXMatchPattern::kReferrer, "/img/a.gif", nullptr}, // the row applies to requests only
  };
  for (const auto &r : rows) {
    SCOPED_TRACE(testing::Message() << "row " << r.row << " on '" << r.input << "'");
    const P::Row &row = *all[size_t(r.row - 1)];
    QXMatchPattern pattern;
    pattern.SetValues(Text(row.name), Text(row.section), Text(row.pattern), Text(row.result), row.applyToRequests,
                      row.applyToReferrers, row.applyToBrowsers);
    std::string text = r.input;
    // The third argument is the date text that rows 15 and 63 write into their result.
    const bool matched = pattern.MatchPattern(text, r.kind, "2009-03-07");
    EXPECT_EQ(matched, r.output != nullptr);
    EXPECT_EQ(text, r.output ? r.output : r.input);
  }
}

TEST(QXPredefinedPatterns, SelectionAddsCategoriesInFixedOrder) {
  // Languages and systems ticked: rows 29 to 62, languages first.
  bool ticked[P::kCategoryCount] = {};
  ticked[P::kSystems] = true;
  ticked[P::kLanguages] = true;
  const auto all = AllRows();
  const auto chosen = P::RowsForSelection(ticked);
  // 23 language rows plus 11 system rows make 34. Index 28 is row 29, so the chosen rows are the
  // consecutive table rows 29 to 62.
  ASSERT_EQ(chosen.size(), 34u);
  for (size_t i = 0; i < chosen.size(); ++i)
    EXPECT_EQ(chosen[i], all[28 + i]) << i;

  const bool none[P::kCategoryCount] = {};
  EXPECT_TRUE(P::RowsForSelection(none).empty());

  // Into an analyser: appended after what it holds, duplicates and all.
  auto analyser = QXWebAnalyser::Create();
  analyser->AddSpecialPattern(QStringLiteral("mine"), QStringLiteral("s"), QStringLiteral("x"), QStringLiteral("y"),
                              true, false, false);
  bool hits[P::kCategoryCount] = {};
  hits[P::kHitsPerDay] = true;
  P::AddToAnalyser(*analyser, hits);
  P::AddToAnalyser(*analyser, hits);
  const auto &list = analyser->GetSpecialPatternList();
  ASSERT_EQ(list.size(), 7u);
  QString name, section, pattern, result;
  bool requests, referrers, browsers;
  // GetValues fills its reference arguments with the stored values, so the appended entry can be
  // compared field by field.
  list[6]->GetValues(name, section, pattern, result, requests, referrers, browsers);
  EXPECT_EQ(name, QStringLiteral("Root Directory "));
  EXPECT_EQ(section, QStringLiteral("Directories"));
  EXPECT_EQ(pattern, QStringLiteral("[^/]*/(.+)[^/]*"));
  EXPECT_EQ(result, QStringLiteral(" /"));
  EXPECT_TRUE(requests);
  EXPECT_FALSE(referrers);
  EXPECT_FALSE(browsers);
}
