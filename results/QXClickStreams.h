#pragma once

#include "model/QXPathWaypoint.h"

#include <QString>

#include <string>
#include <string_view>
#include <vector>

class QXAnalysisResult;
class QXPathAnalyzer;

/// The lists of the click-stream page, made from one run's result: the sites to choose from,
/// and a site's pages split into pages that lead on and exit pages.
namespace QXClickStreams {

/// One row of a site list: the text shown (a blank, then the name) and the host part of the
/// page URLs it stands for, what `PagesForSite` takes (the name, an IPv6 address in brackets).
struct SiteRow {
  QString text;
  std::string site;
};

/// One row of a page list: the page's URL with " [previous/next]" and its node.
struct PageRow {
  QString text;
  QXPathWaypointRef node;
};

/// The name the site list shows for the site of hits that named none (its `site` is empty).
inline constexpr const char *kUnnamedSite = "[unnamed site]";

/// Both site lists of a run. Only sites with at least one page (a row of `PagesForSite`) are
/// listed, so no row leads to empty page lists.
struct SiteLists {
  /// The run's own sites: the unnamed site first when the graph holds pages of hits that named
  /// no site, then the keys of the site dictionary in ascending byte order.
  std::vector<SiteRow> own;
  /// Every other host of the graph in ascending byte order, without "-" and the empty host;
  /// texts that name no web site ("mailto:...", "javascript:...", an app's name) have no page.
  std::vector<SiteRow> external;
};
SiteLists SitesOf(const QXAnalysisResult &result);
std::vector<SiteRow> OwnSites(const QXAnalysisResult &result);
std::vector<SiteRow> ExternalHosts(const QXAnalysisResult &result);

/// The URL followed by " [", the number of distinct previous pages, "/", the number of
/// distinct next pages and "]".
QString PageRowText(const QXPathWaypoint &node);

/// A site's page nodes in the graph's order: `pages` with at least one next page, `exits` with
/// none. Images, style sheets and scripts are in neither. The empty site is the unnamed one.
struct PageLists {
  std::vector<PageRow> pages;
  std::vector<PageRow> exits;
};
PageLists PagesForSite(const QXPathAnalyzer &graph, std::string_view site);

} // namespace QXClickStreams
