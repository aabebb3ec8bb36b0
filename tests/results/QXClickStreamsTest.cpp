#include "results/QXClickStreams.h"

#include "model/QXAnalysisResult.h"
#include "model/QXPathAnalyzer.h"

#include <gtest/gtest.h>

namespace {

QStringList Texts(const std::vector<QXClickStreams::SiteRow> &rows) {
  QStringList out;
  for (const auto &row : rows)
    out << row.text;
  return out;
}

QStringList Texts(const std::vector<QXClickStreams::PageRow> &rows) {
  QStringList out;
  for (const auto &row : rows)
    out << row.text;
  return out;
}

// A small site: visitors come from a search page and an own page, walk from the home page to
// two pages, one of which links on to a picture only.
std::shared_ptr<QXAnalysisResult> SmallGraph() {
  auto r = QXAnalysisResult::Create();
  r->mySites->Add(std::string_view("www.b.com"));
  r->mySites->Add(std::string_view("www.a.com"));
  QXPathAnalyzer &g = *r->myPathAnalyzer;
  g.HandleWayPoint("www.a.com", "http://search.x.org/q", "/");
  g.HandleWayPoint("www.a.com", "http://www.a.com/", "/one.html");
  g.HandleWayPoint("www.a.com", "http://www.a.com/", "/two.html");
  g.HandleWayPoint("www.a.com", "http://www.a.com/two.html", "/pic.gif");
  g.HandleWayPoint("www.a.com", "http://www.b.com/", "/one.html");
  g.HandleWayPoint("www.a.com", "-", "/");
  return r;
}

} // namespace

TEST(QXClickStreamsTest, SiteListsAreSortedAndOtherHostsLeaveOutOwnSitesAndDash) {
  const auto r = SmallGraph();
  EXPECT_EQ(Texts(QXClickStreams::OwnSites(*r)),
            (QStringList{QStringLiteral(" www.a.com"), QStringLiteral(" www.b.com")}));
  EXPECT_EQ(QXClickStreams::OwnSites(*r).front().site, "www.a.com");
  EXPECT_EQ(Texts(QXClickStreams::ExternalHosts(*r)), QStringList(QStringLiteral(" search.x.org")));
}

TEST(QXClickStreamsTest, PagesSplitIntoPagesThatLeadOnAndExitPages) {
  const auto r = SmallGraph();
  const auto lists = QXClickStreams::PagesForSite(*r->myPathAnalyzer, "www.a.com");
  // The picture is no page; the home page leads on; one.html came from three pages.
  EXPECT_EQ(Texts(lists.pages), (QStringList{QStringLiteral("http://www.a.com/ [2/2]"),
                                             QStringLiteral("http://www.a.com/two.html [1/1]")}));
  EXPECT_EQ(Texts(lists.exits), QStringList(QStringLiteral("http://www.a.com/one.html [2/0]")));
  EXPECT_EQ(lists.exits.front().node->URL(), "http://www.a.com/one.html");
  EXPECT_TRUE(QXClickStreams::PagesForSite(*r->myPathAnalyzer, "").pages.empty());
  EXPECT_TRUE(QXClickStreams::PagesForSite(*r->myPathAnalyzer, "www.none.com").exits.empty());
}
