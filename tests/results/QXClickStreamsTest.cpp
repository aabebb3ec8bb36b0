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

TEST(QXClickStreamsTest, PagesOfHitsWithoutASiteAreTheUnnamedSitesOwn) {
  auto r = QXAnalysisResult::Create();
  r->mySites->Add(std::string_view("www.a.com"));
  QXPathAnalyzer &g = *r->myPathAnalyzer;
  g.HandleWayPoint("", "https://www.google.com/search?q=x", "/");
  g.HandleWayPoint("", "http:///", "/b.html");
  g.HandleWayPoint("www.a.com", "http://www.a.com/", "/c.html");
  // A relative referrer has an empty host part too, but names no page of a site.
  g.HandleWayPoint("www.a.com", "/relative", "/c.html");
  const QXClickStreams::SiteLists lists = QXClickStreams::SitesOf(*r);
  ASSERT_EQ(lists.own.size(), 2u);
  EXPECT_EQ(lists.own[0].text, QStringLiteral(" [unnamed site]"));
  EXPECT_EQ(lists.own[0].site, "");
  EXPECT_EQ(lists.own[1].text, QStringLiteral(" www.a.com"));
  EXPECT_EQ(Texts(lists.external), QStringList(QStringLiteral(" www.google.com")));
  // "http:///" is the unnamed site's home page, requested by the first hit.
  const auto pages = QXClickStreams::PagesForSite(*r->myPathAnalyzer, "");
  EXPECT_EQ(Texts(pages.pages), QStringList(QStringLiteral("http:/// [1/1]")));
  EXPECT_EQ(Texts(pages.exits), QStringList(QStringLiteral("http:///b.html [1/0]")));

  // Without such pages there is no unnamed site.
  auto named = QXAnalysisResult::Create();
  named->mySites->Add(std::string_view("www.a.com"));
  named->myPathAnalyzer->HandleWayPoint("www.a.com", "/relative", "/c.html");
  EXPECT_EQ(Texts(QXClickStreams::OwnSites(*named)), QStringList(QStringLiteral(" www.a.com")));
}

TEST(QXClickStreamsTest, OnlySitesWithPagesAreListed) {
  auto r = QXAnalysisResult::Create();
  for (const char *site : {"www.a.com", "www.pictures.com", "www.quiet.com"})
    r->mySites->Add(std::string_view(site));
  QXPathAnalyzer &g = *r->myPathAnalyzer;
  g.HandleWayPoint("www.a.com", "http://www.a.com/", "/b.html");
  // Referrers that name no web site, or no page of one.
  for (const char *referrer : {"com.google.android.gm", "android-app://com.google.android.gm", "javascript:alert(1)",
                               "mailto:a@b.org", "https://", "http:///no-host.html", "http://cdn.x.org/s.css",
                               "http://www.a.com.evil.org/", "http://user@host/"})
    g.HandleWayPoint("www.a.com", referrer, "/c.html");
  // An own site whose hits were all pictures has no page either.
  g.HandleWayPoint("www.pictures.com", "http://www.pictures.com/x.gif", "/y.png");
  const QXClickStreams::SiteLists lists = QXClickStreams::SitesOf(*r);
  EXPECT_EQ(Texts(lists.own), QStringList(QStringLiteral(" www.a.com")));
  EXPECT_EQ(Texts(lists.external), (QStringList{QStringLiteral(" user@host"), QStringLiteral(" www.a.com.evil.org")}));
  for (const auto *rows : {&lists.own, &lists.external})
    for (const QXClickStreams::SiteRow &row : *rows) {
      SCOPED_TRACE(row.site);
      const auto pages = QXClickStreams::PagesForSite(*r->myPathAnalyzer, row.site);
      EXPECT_FALSE(pages.pages.empty() && pages.exits.empty());
    }
}

// The graph holds an IPv6 site's pages under the bracketed host a URL writes: the site is one
// own site with those pages, and no other host.
TEST(QXClickStreamsTest, AnIPv6SiteIsOneOwnSiteWithThePagesItsURLsName) {
  auto r = QXAnalysisResult::Create();
  r->mySites->Add(std::string_view("fe80::1"));
  r->mySites->Add(std::string_view("[::1]:8080"));
  QXPathAnalyzer &g = *r->myPathAnalyzer;
  g.HandleWayPoint("fe80::1", "http://search.x.org/q", "/");
  g.HandleWayPoint("fe80::1", "http://[fe80::1]/", "/a.html");
  g.HandleWayPoint("[::1]:8080", "http://[::1]:8080/b.html", "/c.html");
  const QXClickStreams::SiteLists lists = QXClickStreams::SitesOf(*r);
  EXPECT_EQ(Texts(lists.own), (QStringList{QStringLiteral(" [::1]:8080"), QStringLiteral(" fe80::1")}));
  EXPECT_EQ(Texts(lists.external), QStringList(QStringLiteral(" search.x.org")));
  ASSERT_EQ(lists.own.size(), 2u);
  const auto pages = QXClickStreams::PagesForSite(*r->myPathAnalyzer, lists.own[1].site);
  EXPECT_EQ(Texts(pages.pages), QStringList(QStringLiteral("http://[fe80::1]/ [1/1]")));
  EXPECT_EQ(Texts(pages.exits), QStringList(QStringLiteral("http://[fe80::1]/a.html [1/0]")));
  const auto portPages = QXClickStreams::PagesForSite(*r->myPathAnalyzer, lists.own[0].site);
  EXPECT_EQ(Texts(portPages.pages), QStringList(QStringLiteral("http://[::1]:8080/b.html [0/1]")));
  EXPECT_EQ(Texts(portPages.exits), QStringList(QStringLiteral("http://[::1]:8080/c.html [1/0]")));
}
