#include "model/QXPathAnalyzer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

TEST(QXPathAnalyzer, LinksReferrerToPageKey) {
  QXPathAnalyzer g;
  g.HandleWayPoint("2024-01-01", "1.2.3.4", "www.a.org", "http://www.b.org/x", "/index.html");
  g.HandleWayPoint("www.a.org", "http://www.b.org/x", "/index.html");
  g.HandleWayPoint("www.a.org", "http://www.a.org/index.html", "/about.html");
  ASSERT_EQ(g.Count(), 3);
  const QXPathWaypointRef page = g.GetWayPoint("http://www.a.org/index.html");
  const QXPathWaypointRef ref = g.GetWayPoint("http://www.b.org/x");
  const QXPathWaypointRef about = g.GetWayPoint("http://www.a.org/about.html");
  ASSERT_TRUE(page && ref && about);
  EXPECT_EQ(page->myFromNodesCount.CountOf(ref.get()), 2.0);
  EXPECT_EQ(ref->myToNodesCount.CountOf(page.get()), 2.0);
  EXPECT_EQ(page->myToNodesCount.CountOf(about.get()), 1.0);
  EXPECT_EQ(about->myFromNodesCount.Count(), 1);
  EXPECT_EQ(page->URLText(), QStringLiteral("http://www.a.org/index.html"));
  EXPECT_FALSE(g.GetWayPoint("http://www.a.org/nothing"));

  // A reload: the node is its own predecessor and successor.
  g.HandleWayPoint("www.a.org", "http://www.a.org/about.html", "/about.html");
  EXPECT_EQ(about->myFromNodesCount.CountOf(about.get()), 1.0);
  EXPECT_EQ(about->myToNodesCount.CountOf(about.get()), 1.0);
}

// A URL writes an IPv6 host in brackets: the page of a hit and a referrer naming it meet at
// one node only when the page's key does too.
TEST(QXPathAnalyzer, APageKeyWritesAnIPv6SiteAsAURLDoes) {
  const struct {
    const char *site;
    const char *host;
  } rows[] = {
      {"fe80::1", "[fe80::1]"},
      {"FD00::5", "[FD00::5]"},
      {"::ffff:10.0.0.1", "[::ffff:10.0.0.1]"},
      {"fe80::1%eth0", "[fe80::1%eth0]"},
      {"[::1]:8080", "[::1]:8080"},
      {"10.0.0.1:8080", "10.0.0.1:8080"},
      {"www.a.org", "www.a.org"},
      {"localhost:8080", "localhost:8080"},
      {"", ""},
  };
  for (const auto &r : rows) {
    SCOPED_TRACE(r.site);
    const std::string home = std::string("http://") + r.host + "/";
    QXPathAnalyzer g;
    g.HandleWayPoint(r.site, "http://www.b.org/x", "/");
    g.HandleWayPoint(r.site, home, "/a.html");
    EXPECT_EQ(g.Count(), 3);
    const QXPathWaypointRef page = g.GetWayPoint(home + "a.html");
    const QXPathWaypointRef homePage = g.GetWayPoint(home);
    ASSERT_TRUE(page && homePage);
    EXPECT_EQ(homePage->myFromNodesCount.Count(), 1);
    EXPECT_EQ(homePage->myToNodesCount.CountOf(page.get()), 1.0);
  }
}

TEST(QXPathAnalyzer, AnyReferrerTextIsANode) {
  // Leaving out short referrers is the caller's test; the graph links whatever it is given.
  QXPathAnalyzer g;
  g.HandleWayPoint("s", "-", "/p");
  g.HandleWayPoint("s", "abc", "/p");
  ASSERT_EQ(g.Count(), 3);
  const QXPathWaypointRef page = g.GetWayPoint("http://s/p");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->myFromNodesCount.Count(), 2);
  EXPECT_EQ(page->myFromNodesCount.CountOf(g.GetWayPoint("-").get()), 1.0);
}

TEST(QXPathAnalyzer, SortOrdersByCountAndCutsAt101) {
  QXPathAnalyzer g;
  QXPathWaypoint &node = g.FindWayPointForURL("http://s/p");
  EXPECT_EQ(node.GetSortedFromNodesUBound(), -1);
  EXPECT_EQ(node.GetSortedToNodesUBound(), -1);
  // A=3, B=5, C=3, D=1 gives B, A, C, D.
  const struct {
    const char *url;
    int links;
  } small[] = {{"A", 3}, {"B", 5}, {"C", 3}, {"D", 1}};
  for (const auto &row : small)
    for (int i = 0; i < row.links; ++i)
      node.AddToWayPoint(g.FindWayPointForURL(row.url));
  EXPECT_EQ(node.GetSortedToNodesUBound(), -1); // lists wait for Sort
  node.Sort();
  ASSERT_EQ(node.GetSortedToNodesUBound(), 3);
  std::string order;
  for (int i = 0; i <= 3; ++i)
    order += std::string(node.GetSortedToWayPoint(i)->URL());
  EXPECT_EQ(order, "BACD");

  // 150 predecessors, predecessor k linked k+1 times: the 101 highest, highest first.
  for (int k = 0; k < 150; ++k)
    for (int i = 0; i <= k; ++i)
      node.AddFromWayPoint(g.FindWayPointForURL("pre" + std::to_string(k)));
  node.Sort();
  EXPECT_EQ(node.myFromNodesCount.Count(), 150);
  ASSERT_EQ(node.GetSortedFromNodesUBound(), 100);
  EXPECT_EQ(node.GetSortedFromWayPoint(0)->URL(), "pre149");
  EXPECT_EQ(node.GetSortedFromWayPoint(100)->URL(), "pre49");
  EXPECT_FALSE(node.GetSortedFromWayPoint(101));
}

TEST(QXPathAnalyzer, IsPageURL) {
  QXPathAnalyzer g;
  const struct {
    const char *url;
    bool page;
  } rows[] = {{"http://s/index.html", true}, {"http://s/a.jsp", false},    {"http://s/p?img=x.gif", false},
              {"http://s/dir/", true},       {"http://s/i.png-24", false}, {"http://s/s.css", false},
              {"http://s/p.JPG", true} /* bytes: case counts */};
  for (const auto &row : rows) {
    SCOPED_TRACE(row.url);
    EXPECT_EQ(g.FindWayPointForURL(row.url).IsPageURL(), row.page);
  }
}

TEST(QXPathAnalyzer, DomainsAndNodesOfADomain) {
  QXPathAnalyzer g;
  for (const char *url :
       {"http://a.org/x", "https://a.org/y", "http://a.org.uk/z", "nohost/path", "http://", "http://a.org/x"})
    g.FindWayPointForURL(url);
  g.HandleWayPoint("", "http://b.net/", "/q"); // page key built from an empty site
  EXPECT_EQ(g.GetWayPointDomains(), (std::vector<std::string>{"a.org", "a.org.uk", "nohost", "", "b.net"}));
  EXPECT_EQ(g.GetWayPointDomainTexts().size(), 5);

  std::vector<std::string> urls;
  for (const QXPathWaypointRef &n : g.GetWayPointForDomain("a.org"))
    urls.emplace_back(n->URL());
  EXPECT_EQ(urls, (std::vector<std::string>{"http://a.org/x", "https://a.org/y", "http://a.org.uk/z"}));
  // The empty host is the unnamed site's: a path right after the scheme, of a requested page;
  // "http://" was only ever a referrer.
  urls.clear();
  for (const QXPathWaypointRef &n : g.GetWayPointForDomain(""))
    urls.emplace_back(n->URL());
  EXPECT_EQ(urls, (std::vector<std::string>{"http:///q"}));
  EXPECT_EQ(g.HasPageForDomains({"", "a.org.uk", "nohost"}), (std::vector<bool>{true, true, false}));

  // Host-less referrers of named sites' hits are no pages of the unnamed site.
  QXPathAnalyzer referrers;
  referrers.HandleWayPoint("s.org", "https://", "/a");
  referrers.HandleWayPoint("s.org", "http:///no-host.html", "/b");
  EXPECT_EQ(referrers.HasPageForDomains({""}), std::vector<bool>{false});
  EXPECT_TRUE(referrers.GetWayPointForDomain("").empty());
  EXPECT_EQ(referrers.GetWayPointForDomain("s.org").size(), 2u);
}

TEST(QXPathAnalyzer, DomainsWithPagesAreThoseWhoseNodesHoldAPage) {
  QXPathAnalyzer g;
  g.HandleWayPoint("www.a.org", "https://www.a.org.uk/", "/b.html");
  g.HandleWayPoint("www.a.org", "http://cdn.x.net/s.css", "/logo.gif");
  g.HandleWayPoint("", "android-app://com.mail/", "/pic.png");
  g.HandleWayPoint("", "http:///from.html", "/pic.png"); // a host-less referrer and a picture
  g.HandleWayPoint("www.b.org", "http://www.b.org/docs/x.css", "/docs/");
  const struct {
    const char *host;
    bool has;
  } rows[] = {
      {"www.a.org", true},
      {"www.a", true},          // a prefix of hosts, not a host of its own
      {"a.org", false},
      {"cdn.x.net", false},     // pictures and style sheets only
      {"com.mail", false},      // no web address
      {"android-app:", false},
      {"", false},              // only a host-less referrer and a picture
      {"www.b.org/docs", true}, // with a "/", a prefix of the whole text after the scheme
      {"www.b.org/docs/x", false},
      {"www.a.org/b", true},
      {"www.c.org", false},
  };
  std::vector<std::string_view> hosts;
  for (const auto &row : rows)
    hosts.emplace_back(row.host);
  const std::vector<bool> has = g.HasPageForDomains(hosts);
  ASSERT_EQ(has.size(), hosts.size());
  for (size_t i = 0; i < hosts.size(); ++i) {
    SCOPED_TRACE(rows[i].host);
    EXPECT_EQ(has[i], rows[i].has);
    // The same answer as a look at the host's own nodes.
    bool page = false;
    for (const QXPathWaypointRef &node : g.GetWayPointForDomain(rows[i].host))
      page = page || node->IsPageURL();
    EXPECT_EQ(has[i], page);
  }

  // A requested page with an empty host part is the unnamed site's.
  g.HandleWayPoint("", "-", "/");
  EXPECT_EQ(g.HasPageForDomains({"", "www.a.org"}), (std::vector<bool>{true, true}));
  EXPECT_EQ(QXPathAnalyzer().HasPageForDomains({"", "x"}), (std::vector<bool>{false, false}));
}

TEST(QXPathAnalyzer, NodesOutliveTheGraph) {
  QXPathWaypointRef kept;
  {
    auto g = std::make_shared<QXPathAnalyzer>();
    g->HandleWayPoint("s", "http://r/", "/p");
    kept = g->GetWayPoint("http://s/p");
    kept->Sort();
  }
  ASSERT_EQ(kept->GetSortedFromNodesUBound(), 0);
  EXPECT_EQ(kept->GetSortedFromWayPoint(0)->URL(), "http://r/");
}

TEST(QXPathAnalyzer, NeighbourListsAgreeWithASimpleModelWhileTheirBlocksGrowAndAreReused) {
  // Links added in a random order to nodes of every degree: each node's lists move to larger
  // blocks of the shared arena as they fill, and the blocks they leave are taken by others.
  // One-sided additions count on one side only.
  std::mt19937 random(3);
  QXPathAnalyzer g;
  constexpr int kNodes = 300;
  std::vector<QXPathWaypoint *> nodes;
  for (int i = 0; i < kNodes; ++i)
    nodes.push_back(&g.FindWayPointForURL("n" + std::to_string(i)));
  using Side = std::vector<std::pair<int, double>>; // neighbour and count, in first-link order
  std::vector<Side> to(kNodes), from(kNodes);
  auto count = [](Side &side, int neighbour) {
    for (auto &[n, c] : side)
      if (n == neighbour)
        return void(c += 1);
    side.emplace_back(neighbour, 1.0);
  };
  for (int step = 0; step < 40000; ++step) {
    // Skewed: low-numbered nodes get far more links.
    const int a = int(random() % kNodes) % (1 + int(random() % kNodes));
    const int b = int(random() % kNodes);
    switch (random() % 4) {
    case 0:
      nodes[size_t(a)]->AddToWayPoint(*nodes[size_t(b)]);
      count(to[size_t(a)], b);
      break;
    case 1:
      nodes[size_t(b)]->AddFromWayPoint(*nodes[size_t(a)]);
      count(from[size_t(b)], a);
      break;
    default:
      g.AddLink(*nodes[size_t(a)], *nodes[size_t(b)]);
      count(to[size_t(a)], b);
      count(from[size_t(b)], a);
      break;
    }
  }
  for (int i = 0; i < kNodes; ++i) {
    SCOPED_TRACE(i);
    for (const auto &[counts, model] : {std::pair{&nodes[size_t(i)]->myToNodesCount, &to[size_t(i)]},
                                        std::pair{&nodes[size_t(i)]->myFromNodesCount, &from[size_t(i)]}}) {
      ASSERT_EQ(counts->Count(), int(model->size()));
      for (int k = 0; k < counts->Count(); ++k) {
        ASSERT_EQ(counts->Node(k), nodes[size_t((*model)[size_t(k)].first)]);
        ASSERT_EQ(counts->CountAt(k), (*model)[size_t(k)].second);
        ASSERT_EQ(counts->CountOf(counts->Node(k)), (*model)[size_t(k)].second);
      }
    }
  }
  // A neighbour linked on one side only has no count on the other.
  QXPathWaypoint &x = g.FindWayPointForURL("x"), &y = g.FindWayPointForURL("y");
  x.AddToWayPoint(y);
  EXPECT_EQ(x.myToNodesCount.CountOf(&y), 1.0);
  EXPECT_EQ(y.myFromNodesCount.CountOf(&x), 0.0);
  EXPECT_EQ(y.myFromNodesCount.Count(), 0);
}

TEST(QXPathAnalyzer, SortedListsReadAsVectorsOfNodes) {
  QXPathAnalyzer g;
  g.HandleWayPoint("s", "http://r/", "/p");
  g.HandleWayPoint("s", "http://q/", "/p");
  g.HandleWayPoint("s", "http://q/", "/p");
  QXPathWaypoint &page = g.FindWayPointForURL("http://s/p");
  const std::vector<QXPathWaypoint *> &before = page.myFromNodeWayPoint;
  EXPECT_TRUE(before.empty());
  page.Sort();
  const std::vector<QXPathWaypoint *> &sorted = page.myFromNodeWayPoint;
  ASSERT_EQ(sorted.size(), 2u);
  EXPECT_EQ(sorted[0]->URL(), "http://q/");
  EXPECT_EQ(page.myFromNodeWayPoint[1]->URL(), "http://r/");
  std::vector<std::string> urls;
  for (const QXPathWaypoint *n : page.myFromNodeWayPoint)
    urls.emplace_back(n->URL());
  EXPECT_EQ(urls, (std::vector<std::string>{"http://q/", "http://r/"}));
}
