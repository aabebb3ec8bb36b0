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

// The host part of the site's page URLs ("[fe80::1]" for the site "fe80::1").
std::string HostOfSite(std::string_view site) {
  std::string host;
  QXPathAnalyzer::AppendSiteHost(host, site);
  return host;
}

// Keeps the names whose flag is set; their flags are `flags[first]` on, in order.
void KeepFlagged(std::vector<std::string> &names, const std::vector<bool> &flags, size_t first) {
  size_t kept = 0;
  for (size_t i = 0; i < names.size(); ++i) {
    if (!flags[first + i])
      continue;
    if (kept != i)
      names[kept] = std::move(names[i]);
    ++kept;
  }
  names.resize(kept);
}

} // namespace

SiteLists SitesOf(const QXAnalysisResult &result) {
  std::vector<std::string> own = SiteNames(result);
  std::sort(own.begin(), own.end());
  // The graph knows a site by the host part of its page URLs.
  std::vector<std::string> ownHosts;
  ownHosts.reserve(own.size());
  for (const std::string &site : own)
    ownHosts.push_back(HostOfSite(site));
  std::vector<std::string> hosts;
  if (result.myPathAnalyzer)
    hosts = result.myPathAnalyzer->GetWayPointDomains();
  std::sort(hosts.begin(), hosts.end());
  const std::unordered_set<std::string_view> ownSet(ownHosts.begin(), ownHosts.end());
  std::erase_if(hosts, [&](const std::string &host) { return host.empty() || host == "-" || ownSet.count(host) != 0; });

  // Only names with a page to choose are listed: choosing any row fills a page list. The
  // empty name, the unnamed site, is asked first, then the own sites, then the other hosts.
  std::vector<std::string_view> names{std::string_view()};
  names.insert(names.end(), ownHosts.begin(), ownHosts.end());
  names.insert(names.end(), hosts.begin(), hosts.end());
  const size_t firstHost = names.size() - hosts.size();
  std::vector<bool> hasPages(names.size(), false);
  if (result.myPathAnalyzer)
    hasPages = result.myPathAnalyzer->HasPageForDomains(names);
  KeepFlagged(hosts, hasPages, firstHost);

  SiteLists lists{{}, Rows(hosts)};
  if (hasPages[0])
    lists.own.push_back(SiteRow{QStringLiteral(" ") + QString::fromLatin1(kUnnamedSite), std::string()});
  for (size_t i = 0; i < own.size(); ++i)
    if (hasPages[1 + i])
      lists.own.push_back(SiteRow{QStringLiteral(" ") + QXLatin1::ToQString(own[i]), std::move(ownHosts[i])});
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
