/*
 * Checks the chart catalogue and the report tree built on it. A table test asks the catalogue for
 * the title, help text, details title and page of chart IDs, including negative section IDs and
 * one it does not list. Another walks every catalogue row, checking that IDs are unique, that
 * parents are folders and that charted rows have a source. The tree tests fill results through
 * ResultFixture or by adding URLs, browsers and inner dictionaries, then compare the texts and
 * keys from QXReportTree::Roots and Children with expected lists.
 */
#include "results/QXChartCatalogue.h"
#include "results/QXReportTree.h"

#include "tests/results/ResultFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Collects the text of each row in order, so a whole tree level can be compared with one expected
// string list.
QStringList Texts(const std::vector<QXReportTreeRow> &rows) {
  QStringList texts;
  for (const auto &row : rows)
    texts << row.text;
  return texts;
}

} // namespace

// Each row gives the four answers the catalogue must give for one ID. Every negative ID shares one
// special-report title and help, however far below -1000 it lies. An unlisted positive ID such as
// 777 gets "-" for both title and help and still lands on page 2.
TEST(QXChartCatalogueTest, TitlesHelpPagesAndDetailsByChartID) {
  struct Row {
    int32_t id;
    const char *title;
    const char *help;
    const char *details;
    int page;
  };
  const Row rows[] = {
      {0, "-", "General statistics of this report.", "", 0},
      {1002, "-", "Click-streams starting from external sites.", "", 1},
      {600, "Search Engine Queries : Full Queries",
       "Complete queries, visitors entered in search engines to find your site.", "Seach Engine Queries", 2},
      {602, "Search Engine Queries : Single Words",
       "Word of queries, visitors entered in search engines to find your site.", "Seach Engine Queries", 2},
      {401, "Requested Pages : Archive File Pages", "Popularity of downloaded archive file, e.g. ZIP or PDF.",
       "Requested Pages - Archive pages only [e.g. ZIP files]", 2},
      {202, "Browsers : Major Browsers only", "Major types of browsers in use by visitors.",
       "Browers [User-Agents] - Major Browsers only", 2},
      {502, "Referrers : External Links", "External pages, visitors surfed just before entering your site.",
       "Referrers - Foreign Referrers only", 2},
      {904, "Timely Distribution : Per Weeks", "Popularity of years.", "Timely Distribution - Weeks of Year", 2},
      {103, "Visitors : Web Crawlers", "Hits of web-crawlers and spiders.", "Visitors", 2},
      {7, "Web-Server Result Codes", "-", "", 2},
      {8, "-", "Not available yet.", "", 2},
      {10, "-", "Various special reports.", "", 2},
      // Sections of either range, wherever they fall.
      {-1, "Special Report", "No specifc help available.", "", 2},
      {-999, "Special Report", "No specifc help available.", "", 2},
      {-1000, "Special Report", "No specifc help available.", "", 2},
      {-123456, "Special Report", "No specifc help available.", "", 2},
      // An ID the catalogue does not list goes to the chart page with "-".
      {777, "-", "-", "", 2},
  };
  for (const Row &row : rows) {
    // The loop checks many IDs in one test, so the trace names the ID of the failing row.
    SCOPED_TRACE(row.id);
    EXPECT_EQ(QXChartCatalogue::GetTitleForChart(row.id), QString::fromLatin1(row.title));
    EXPECT_EQ(QXChartCatalogue::HelpForChart(row.id), QString::fromLatin1(row.help));
    EXPECT_EQ(QXChartCatalogue::DetailsTitleForChart(row.id), QString::fromLatin1(row.details));
    EXPECT_EQ(QXChartCatalogue::PageForChart(row.id), row.page);
  }
}

TEST(QXChartCatalogueTest, EveryRowIsListedOnceAndEveryChildHasAFolder) {
  std::set<int32_t> seen;
  for (const QXChartCatalogueRow &row : QXChartCatalogue::Rows()) {
    SCOPED_TRACE(row.id);
    // insert returns false in .second when the ID was already seen, so any duplicate row fails
    // here.
    EXPECT_TRUE(seen.insert(row.id).second);
    if (row.parent != QXChartCatalogue::kRoot) {
      const QXChartCatalogueRow *folder = QXChartCatalogue::Find(row.parent);
      // ASSERT ends the test before the dereference below when the parent ID is not in the
      // catalogue.
      ASSERT_NE(folder, nullptr);
      EXPECT_TRUE(folder->folder);
    }
    // A page-2 row with a tree row has something to chart, except the special-reports root.
    if (row.page == 2 && row.rowText && row.id != QXChartCatalogue::kSpecialFolder) {
      EXPECT_NE(row.source, QXChartSourceKind::None);
    }
  }
  // Adding or removing a printed chart in the catalogue must change this count.
  EXPECT_EQ(QXChartCatalogue::PrintedCharts().size(), 15u);
}

// A freshly created result with no data still yields these four roots, so they need no filled
// dictionary.
TEST(QXReportTreeTest, AnEmptyRunShowsTheFourRootsThatAreAlwaysThere) {
  const auto result = QXAnalysisResult::Create();
  EXPECT_EQ(Texts(QXReportTree::Roots(*result)),
            ResultFixture::Strings({"General", "Click streams", "Search engines", "Time"}));
}

TEST(QXReportTreeTest, ARunWithEveryReportShowsEveryRootInOrder) {
  const auto result = ResultFixture::Full();
  const auto roots = QXReportTree::Roots(*result);
  EXPECT_EQ(Texts(roots),
            ResultFixture::Strings({"General", "Click streams", "Search engines", "Sites", "Pages", "Browsers",
                                    "Referrers", "Time", "Visitors", "Special", "Locations"}));
  // Only the roots keyed 0 and 3 are plain rows; every other root must be a folder, and the
  // streamed ID names the one that fails.
  for (const auto &row : roots)
    EXPECT_EQ(row.folder, row.key.id != 0 && row.key.id != 3) << row.key.id;
}

// Each case starts from an empty result holding only its own URLs and browsers, so a folder's
// children show which sub-reports those keys turn on. For example, "/x.php4" adds PHP next to
// HTML, and 402 is a plain row with no children.
TEST(QXReportTreeTest, FolderChildrenFollowTheKeysOfTheirDictionaries) {
  struct Case {
    const char *name;
    int32_t folder;
    std::vector<const char *> urls;
    std::vector<const char *> browsers;
    std::vector<const char *> children;
  };
  const Case cases[] = {
      // The archive part is ".rar." and the search keeps letter case.
      {"rar and upper-case html", 400, {"/a.rar", "/INDEX.HTML"}, {}, {"All pages"}},
      {"htm and php4", 400, {"/index.htm", "/x.php4"}, {}, {"All pages", "HTML", "PHP"}},
      {"jsp and archive", 400, {"/a.jsp", "/b.tar"}, {}, {"All pages", "JSPs", "Files"}},
      {"Win32 without Windows", 200, {}, {"Mozilla (Win32)"}, {"All", "Windows", "Major only"}},
      {"mac and linux", 200, {}, {"X (OS X)", "Y (Linux)"}, {"All", "Macintosh", "Linux", "Major only"}},
      {"time", 900, {}, {}, {"Days", "Hours", "Months", "Weeks"}},
      {"click streams", 1000, {}, {}, {"My sites", "Others"}},
      {"referrers", 500, {}, {}, {"Links", "Hosts", "Domains", "All referrers"}},
      {"a row is no folder", 402, {}, {}, {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // A new result for each case keeps keys from earlier cases out of this folder's children.
    auto result = QXAnalysisResult::Create();
    for (const char *url : c.urls)
      result->myRequestedURLs->Add(std::string_view(url));
    for (const char *browser : c.browsers)
      result->myBrowsers->Add(std::string_view(browser));
    QStringList expected;
    for (const char *text : c.children)
      expected << QString::fromLatin1(text);
    EXPECT_EQ(Texts(QXReportTree::Children(*result, c.folder)), expected);
  }
}

// Under folder 10, the first-filled "Sent Data" is expected at -1 and "HTTP Command" at -2, each
// key pairing its ID with the section name.
TEST(QXReportTreeTest, SectionRowsKeepTheirKeysAndStayOutOfTheLocationRange) {
  auto result = QXAnalysisResult::Create();
  ResultFixture::FillInner(*result->mySpecialResultDict, "Sent Data", {{"a", 1}});
  ResultFixture::FillInner(*result->mySpecialResultDict, "HTTP Command", {{"b", 1}});
  auto rows = QXReportTree::Children(*result, 10);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].key, (QXChartKey{-1, "Sent Data"}));
  EXPECT_EQ(rows[1].key, (QXChartKey{-2, "HTTP Command"}));
  EXPECT_EQ(rows[1].text, QStringLiteral("HTTP Command"));

  // Past the 999th section the IDs stop short of the location range; the keys still differ.
  for (int i = 0; i < 1200; ++i)
    result->mySpecialResultDict->Inner(std::to_string(i)).Add(std::string_view("x"));
  // There are now 1202 sections, and the test asks only that each ID stays strictly between
  // kFirstLocationID and 0 and that every section name is distinct.
  rows = QXReportTree::Children(*result, 10);
  ASSERT_EQ(rows.size(), 1202u);
  std::set<std::string> sections;
  for (const auto &row : rows) {
    EXPECT_GT(row.key.id, QXChartCatalogue::kFirstLocationID);
    EXPECT_LT(row.key.id, 0);
    sections.insert(row.key.section);
  }
  EXPECT_EQ(sections.size(), rows.size());

  ResultFixture::FillInner(*result->myLocations, "Europe", {{"de", 1}});
  ResultFixture::FillInner(*result->myLocations, "Asia", {{"jp", 1}});
  // Folder 8 lists the location sections, and the second-filled "Asia" is expected at -1001.
  rows = QXReportTree::Children(*result, 8);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].key, (QXChartKey{-1001, "Asia"}));
}
