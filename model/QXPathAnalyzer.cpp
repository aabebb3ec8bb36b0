#include "model/QXPathAnalyzer.h"
#include "model/QXLatin1.h"

#include "model/QXPathGraphStore.h"

#include <QStringList>

QXPathAnalyzer::QXPathAnalyzer() : QXPathAnalyzer(nullptr) {}

QXPathAnalyzer::QXPathAnalyzer(QXStringPoolRef pool) : myStore(std::make_shared<QXPathGraphStore>(std::move(pool))) {}

QXPathAnalyzer::~QXPathAnalyzer() = default;

void QXPathAnalyzer::HandleWayPoint(std::string_view, std::string_view, std::string_view site,
                                    std::string_view referrer, std::string_view url) {
  QXPathWaypoint &from = FindWayPointForURL(referrer);
  myPageKey.assign("http://");
  myPageKey.append(site);
  myPageKey.append(url);
  QXPathWaypoint &to = FindWayPointForURL(myPageKey);
  AddLink(from, to);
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

static bool StartsWithHost(std::string_view url, std::string_view scheme, std::string_view host) {
  if (!url.starts_with(scheme))
    return false;
  const std::string_view rest = url.substr(scheme.size());
  if (!host.empty())
    return rest.starts_with(host);
  // Every URL begins with the empty host: the unnamed site's pages are those whose host part
  // is empty.
  return rest.empty() || rest.front() == '/';
}

static bool IsOfHost(const QXPathWaypoint &node, std::string_view host) {
  const std::string_view url = node.URL();
  if (!StartsWithHost(url, "http://", host) && !StartsWithHost(url, "https://", host))
    return false;
  // A referrer without a host ("https://", "http:///a.html") names no page: of the host-less
  // nodes only those some hit requested are pages.
  return !host.empty() || node.WasRequested();
}

bool QXPathAnalyzer::HasWayPointForDomain(std::string_view host) const {
  for (uint32_t id = 0; id < myStore->NodeCount(); ++id)
    if (IsOfHost(myStore->Node(id), host))
      return true;
  return false;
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

std::vector<QXPathWaypointRef> QXPathAnalyzer::GetWayPointForDomainText(const QString &host) const {
  return GetWayPointForDomain(std::string_view(QXLatin1::FromQString(host)));
}
