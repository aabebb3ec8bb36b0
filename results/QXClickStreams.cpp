#include "results/QXClickStreams.h"

#include "model/QXAnalysisResult.h"
#include "model/QXLatin1.h"
#include "model/QXPathAnalyzer.h"

#include <algorithm>
#include <unordered_set>

namespace QXClickStreams {

namespace {

std::vector<std::string> SiteNames(const QXAnalysisResult &result) {
  std::vector<std::string> names;
  if (!result.mySites)
    return names;
  std::string buffer;
  names.reserve(size_t(result.mySites->Count()));
  for (int i = 0; i < result.mySites->Count(); ++i)
    names.emplace_back(result.mySites->KeyAsBytes(i, buffer));
  return names;
}

std::vector<SiteRow> Rows(const std::vector<std::string> &names) {
  std::vector<SiteRow> rows;
  rows.reserve(names.size());
  for (const std::string &name : names)
    rows.push_back(SiteRow{QStringLiteral(" ") + QXLatin1::ToQString(name), name});
  return rows;
}

// Which names `PagesForSite` finds a page for, answered from one walk over the graph: the host
// parts of its page nodes, sorted, so the names that begin one of them are found by a search.
class SitesWithPages {
public:
  explicit SitesWithPages(const QXPathAnalyzer *graph) : myGraph(graph) {
    if (!graph)
      return;
    std::unordered_set<std::string_view> seen;
    for (int i = 0; i < graph->Count(); ++i) {
      const QXPathWaypointRef node = graph->WayPointAt(i);
      std::string_view rest = node->URL();
      if (rest.starts_with("http://"))
        rest.remove_prefix(7);
      else if (rest.starts_with("https://"))
        rest.remove_prefix(8);
      else
        continue;
      if (!node->IsPageURL())
        continue;
      const std::string_view host = rest.substr(0, rest.find('/'));
      if (!host.empty()) {
        if (seen.insert(host).second)
          myHosts.push_back(host);
      } else if (node->WasRequested()) {
        myUnnamed = true; // a requested page of the unnamed site (a host-less referrer is none)
      }
    }
    std::sort(myHosts.begin(), myHosts.end());
  }

  bool Has(std::string_view site) const {
    if (!myGraph)
      return false;
    if (site.empty())
      return myUnnamed;
    if (site.find('/') != std::string_view::npos) {
      const PageLists lists = PagesForSite(*myGraph, site);
      return !lists.pages.empty() || !lists.exits.empty();
    }
    // Without a "/" a name begins a page's URL after the scheme exactly when it begins its host.
    const auto at = std::lower_bound(myHosts.begin(), myHosts.end(), site);
    return at != myHosts.end() && at->starts_with(site);
  }

private:
  const QXPathAnalyzer *myGraph;
  std::vector<std::string_view> myHosts;
  bool myUnnamed = false;
};

} // namespace

SiteLists SitesOf(const QXAnalysisResult &result) {
  // Only names with a page to choose are listed: choosing any row fills a page list.
  const SitesWithPages withPages(result.myPathAnalyzer.get());
  std::vector<std::string> own = SiteNames(result);
  std::sort(own.begin(), own.end());
  std::vector<std::string> hosts;
  if (result.myPathAnalyzer)
    hosts = result.myPathAnalyzer->GetWayPointDomains();
  std::sort(hosts.begin(), hosts.end());
  const bool unnamed = withPages.Has({});
  const std::unordered_set<std::string_view> ownSet(own.begin(), own.end());
  std::erase_if(hosts, [&](const std::string &host) {
    return host.empty() || host == "-" || ownSet.count(host) != 0 || !withPages.Has(host);
  });
  std::erase_if(own, [&](const std::string &site) { return !withPages.Has(site); });
  SiteLists lists{{}, Rows(hosts)};
  if (unnamed)
    lists.own.push_back(SiteRow{QStringLiteral(" ") + QString::fromLatin1(kUnnamedSite), std::string()});
  for (SiteRow &row : Rows(own))
    lists.own.push_back(std::move(row));
  return lists;
}

std::vector<SiteRow> OwnSites(const QXAnalysisResult &result) {
  return SitesOf(result).own;
}

std::vector<SiteRow> ExternalHosts(const QXAnalysisResult &result) {
  return SitesOf(result).external;
}

QString PageRowText(const QXPathWaypoint &node) {
  return node.URLText() + QStringLiteral(" [") + QString::number(node.myFromNodesCount.Count()) + QLatin1Char('/') +
         QString::number(node.myToNodesCount.Count()) + QLatin1Char(']');
}

PageLists PagesForSite(const QXPathAnalyzer &graph, std::string_view site) {
  PageLists lists;
  for (QXPathWaypointRef &node : graph.GetWayPointForDomain(site)) {
    if (!node->IsPageURL())
      continue;
    auto &list = node->myToNodesCount.Count() > 0 ? lists.pages : lists.exits;
    list.push_back(PageRow{PageRowText(*node), std::move(node)});
  }
  return lists;
}

} // namespace QXClickStreams
