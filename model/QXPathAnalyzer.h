#pragma once

#include "model/QXPathWaypoint.h"
#include "model/QXStringPool.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QXPathAnalyzer;
using QXPathAnalyzerRef = std::shared_ptr<QXPathAnalyzer>;

/// The site path graph of one run: one node per distinct URL text, with counted links from
/// referring page to requested page. A node costs 56 bytes, a link some 50, and a URL its text
/// once in the string pool, which the graph may share with the result's dictionaries.
class QXPathAnalyzer {
public:
  QXPathAnalyzer();
  /// A graph whose node URLs are interned in `pool` (a new pool when null).
  explicit QXPathAnalyzer(QXStringPoolRef pool);
  ~QXPathAnalyzer();
  QXPathAnalyzer(const QXPathAnalyzer &) = delete;
  QXPathAnalyzer &operator=(const QXPathAnalyzer &) = delete;

  /// Appends a site as a URL's host part: a bare IPv6 address in brackets ("[fe80::1]"), so a
  /// requested page and a referrer naming it meet at one node; any other site as it stands.
  static void AppendSiteHost(std::string &url, std::string_view site);

  /// Records one link from the referrer's node to the node of "http://" + site (as
  /// `AppendSiteHost` writes it) + url, for any referrer: callers leave out hits whose referrer
  /// has 2 bytes or fewer (empty, "-"). The date and the visitor take no part. Allocates only
  /// for a new node.
  void HandleWayPoint(std::string_view date, std::string_view visitor, std::string_view site, std::string_view referrer,
                      std::string_view url);
  void HandleWayPoint(std::string_view site, std::string_view referrer, std::string_view url) {
    HandleWayPoint({}, {}, site, referrer, url);
  }
  /// The node of a URL, created on first use.
  QXPathWaypoint &FindWayPointForURL(std::string_view url);
  /// The node of a text of the graph's pool, created on first use; no text look-up.
  QXPathWaypoint &FindWayPointForURL(QXStringId pooledURL);
  /// What `from.AddToWayPoint(to)` and `to.AddFromWayPoint(from)` do, with one link look-up.
  void AddLink(QXPathWaypoint &from, QXPathWaypoint &to);
  /// The same for two nodes given by `Id()`.
  void AddLink(uint32_t from, uint32_t to);
  const QXStringPoolRef &Pool() const;
  /// A shared reference to the node of a URL, or null when the graph has none.
  QXPathWaypointRef GetWayPoint(std::string_view url) const;

  /// Number of nodes, and the node at an index in creation order.
  int Count() const;
  QXPathWaypointRef WayPointAt(int index) const;

  /// The distinct host parts of all node URLs, in first-seen order: the text after the first
  /// "://" (or the whole key) up to its first "/".
  std::vector<std::string> GetWayPointDomains() const;
  QStringList GetWayPointDomainTexts() const;
  /// The nodes whose URL begins with "http://" + host or "https://" + host (a prefix test);
  /// for the empty host, the pages of hits that named no site: a path right after the scheme,
  /// requested by a hit (a referrer without a host is no page).
  std::vector<QXPathWaypointRef> GetWayPointForDomain(std::string_view host) const;
  /// For each host, whether `GetWayPointForDomain` finds a page (`IsPageURL`) for it; the
  /// hosts are answered together from one walk over the graph, however many there are.
  std::vector<bool> HasPageForDomains(const std::vector<std::string_view> &hosts) const;
  /// Bytes held by the graph's own tables (not the pool's texts), for memory accounting.
  size_t HeldBytes() const;

private:
  std::shared_ptr<QXPathGraphStore> myStore;
  std::string myPageKey; // reused per hit
};
