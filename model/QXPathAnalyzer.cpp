#include "model/QXPathAnalyzer.h"
#include "model/QXIPAddress.h"
#include "model/QXLatin1.h"

#include "model/QXPathGraphStore.h"

#include <QStringList>

#include <algorithm>
#include <optional>
#include <unordered_set>

QXPathAnalyzer::QXPathAnalyzer() : QXPathAnalyzer(nullptr) {}

QXPathAnalyzer::QXPathAnalyzer(QXStringPoolRef pool) : myStore(std::make_shared<QXPathGraphStore>(std::move(pool))) {}

QXPathAnalyzer::~QXPathAnalyzer() = default;

void QXPathAnalyzer::HandleWayPoint(std::string_view, std::string_view, std::string_view site,
                                    std::string_view referrer, std::string_view url) {
  QXPathWaypoint &from = FindWayPointForURL(referrer);
  myPageKey.assign("http://");
  AppendSiteHost(myPageKey, site);
  myPageKey.append(url);
  QXPathWaypoint &to = FindWayPointForURL(myPageKey);
  AddLink(from, to);
}

void QXPathAnalyzer::AppendSiteHost(std::string &url, std::string_view site) {
  if (QXIPAddress::IsScopedIPv6(site))
    url.append("[").append(site).append("]");
  else
    url.append(site);
}

QXPathWaypoint &QXPathAnalyzer::FindWayPointForURL(std::string_view url) {
  return myStore->NodeFor(myStore->myPool->Intern(url));
}

QXPathWaypoint &QXPathAnalyzer::FindWayPointForURL(QXStringId pooledURL) {
  return myStore->NodeFor(pooledURL);
}

void QXPathAnalyzer::AddLink(QXPathWaypoint &from, QXPathWaypoint &to) {
  myStore->AddLink(from, to, /*successors=*/true, /*predecessors=*/true);
}

void QXPathAnalyzer::AddLink(uint32_t from, uint32_t to) {
  myStore->AddLink(myStore->Node(from), myStore->Node(to), /*successors=*/true, /*predecessors=*/true);
}

const QXStringPoolRef &QXPathAnalyzer::Pool() const {
  return myStore->myPool;
}

QXPathWaypointRef QXPathAnalyzer::GetWayPoint(std::string_view url) const {
  return myStore->Share(myStore->FindNode(url));
}

int QXPathAnalyzer::Count() const {
  return int(myStore->NodeCount());
}

QXPathWaypointRef QXPathAnalyzer::WayPointAt(int index) const {
  if (index < 0 || uint32_t(index) >= myStore->NodeCount())
    return nullptr;
  return myStore->Share(&myStore->Node(uint32_t(index)));
}

size_t QXPathAnalyzer::HeldBytes() const {
  return myStore->HeldBytes();
}

std::vector<std::string> QXPathAnalyzer::GetWayPointDomains() const {
  QXStringPool seen;
  std::vector<std::string> domains;
  for (uint32_t id = 0; id < myStore->NodeCount(); ++id) {
    std::string_view host = myStore->Node(id).URL();
    if (const size_t scheme = host.find("://"); scheme != std::string_view::npos)
      host.remove_prefix(scheme + 3);
    if (const size_t slash = host.find('/'); slash != std::string_view::npos)
      host = host.substr(0, slash);
    const size_t before = seen.Count();
    seen.Intern(host);
    if (seen.Count() != before)
      domains.emplace_back(host);
  }
  return domains;
}

QStringList QXPathAnalyzer::GetWayPointDomainTexts() const {
  QStringList texts;
  for (const std::string &domain : GetWayPointDomains())
    texts.append(QXLatin1::ToQString(domain));
  return texts;
}

// The text after "http://" or "https://"; none for any other URL.
static std::optional<std::string_view> AfterWebScheme(std::string_view url) {
  for (const std::string_view scheme : {std::string_view("http://"), std::string_view("https://")})
    if (url.starts_with(scheme))
      return url.substr(scheme.size());
  return std::nullopt;
}

static bool IsOfHost(const QXPathWaypoint &node, std::string_view host) {
  const std::optional<std::string_view> rest = AfterWebScheme(node.URL());
  if (!rest)
    return false;
  if (!host.empty())
    return rest->starts_with(host);
  // The unnamed site's nodes are those whose host part is empty. A referrer without a host
  // ("https://", "http:///a.html") names no page: of those nodes only ones some hit requested.
  return (rest->empty() || rest->front() == '/') && node.WasRequested();
}

std::vector<QXPathWaypointRef> QXPathAnalyzer::GetWayPointForDomain(std::string_view host) const {
  std::vector<QXPathWaypointRef> nodes;
  for (uint32_t id = 0; id < myStore->NodeCount(); ++id) {
    QXPathWaypoint &node = myStore->Node(id);
    if (IsOfHost(node, host))
      nodes.push_back(myStore->Share(&node));
  }
  return nodes;
}

std::vector<bool> QXPathAnalyzer::HasPageForDomains(const std::vector<std::string_view> &hosts) const {
  // One walk collects the host parts of the page nodes. A host without "/" begins the text
  // after a node's scheme exactly when it begins the node's host part, so a search over the
  // sorted host parts answers it. A host with "/" (a site named with a path) is searched for
  // among the sorted texts after the scheme, which the same walk collects when any is asked.
  const bool anyPath = std::any_of(hosts.begin(), hosts.end(),
                                   [](std::string_view host) { return host.find('/') != std::string_view::npos; });
  std::vector<std::string_view> hostParts, rests;
  std::unordered_set<std::string_view> seen;
  bool unnamed = false;
  for (uint32_t id = 0; id < myStore->NodeCount(); ++id) {
    const QXPathWaypoint &node = myStore->Node(id);
    const std::optional<std::string_view> rest = AfterWebScheme(node.URL());
    if (!rest || !node.IsPageURL())
      continue;
    const std::string_view hostPart = rest->substr(0, rest->find('/'));
    if (!hostPart.empty()) {
      if (seen.insert(hostPart).second)
        hostParts.push_back(hostPart);
      if (anyPath)
        rests.push_back(*rest);
    } else if (!unnamed) {
      unnamed = IsOfHost(node, {});
    }
  }
  std::sort(hostParts.begin(), hostParts.end());
  std::sort(rests.begin(), rests.end());

  // Whether a sorted list holds a text that begins with `host`.
  const auto begins = [](const std::vector<std::string_view> &sorted, std::string_view host) {
    const auto at = std::lower_bound(sorted.begin(), sorted.end(), host);
    return at != sorted.end() && at->starts_with(host);
  };
  std::vector<bool> has;
  has.reserve(hosts.size());
  for (const std::string_view host : hosts) {
    if (host.empty())
      has.push_back(unnamed);
    else
      has.push_back(begins(host.find('/') != std::string_view::npos ? rests : hostParts, host));
  }
  return has;
}
