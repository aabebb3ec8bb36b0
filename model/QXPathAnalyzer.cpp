#include "model/QXPathAnalyzer.h"
#include "model/QXLatin1.h"

#include "model/QXPathGraphStore.h"

#include <QStringList>

QXPathAnalyzer::QXPathAnalyzer() : myStore(std::make_shared<QXPathGraphStore>()) {}

QXPathAnalyzer::~QXPathAnalyzer() = default;

void QXPathAnalyzer::HandleWayPoint(std::string_view, std::string_view, std::string_view site,
                                    std::string_view referrer, std::string_view url) {
  QXPathWaypoint &from = FindWayPointForURL(referrer);
  myPageKey.assign("http://");
  myPageKey.append(site);
  myPageKey.append(url);
  QXPathWaypoint &to = FindWayPointForURL(myPageKey);
  from.AddToWayPoint(to);
  to.AddFromWayPoint(from);
}

QXPathWaypoint &QXPathAnalyzer::FindWayPointForURL(std::string_view url) {
  const QXStringId id = myStore->myURLs.Intern(url);
  if (id.value == myStore->myNodes.size())
    myStore->myNodes.emplace_back(id.value, myStore->myURLs.View(id), myStore.get());
  return myStore->myNodes[id.value];
}

QXPathWaypointRef QXPathAnalyzer::GetWayPoint(std::string_view url) const {
  const std::optional<QXStringId> id = myStore->myURLs.Find(url);
  return id ? myStore->Share(&myStore->myNodes[id->value]) : nullptr;
}

int QXPathAnalyzer::Count() const {
  return int(myStore->myNodes.size());
}

QXPathWaypointRef QXPathAnalyzer::WayPointAt(int index) const {
  if (index < 0 || size_t(index) >= myStore->myNodes.size())
    return nullptr;
  return myStore->Share(&myStore->myNodes[size_t(index)]);
}

std::vector<std::string> QXPathAnalyzer::GetWayPointDomains() const {
  QXStringPool seen;
  std::vector<std::string> domains;
  for (const QXPathWaypoint &node : myStore->myNodes) {
    std::string_view host = node.URL();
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
  return url.size() >= scheme.size() + host.size() && url.substr(0, scheme.size()) == scheme &&
         url.substr(scheme.size(), host.size()) == host;
}

std::vector<QXPathWaypointRef> QXPathAnalyzer::GetWayPointForDomain(std::string_view host) const {
  std::vector<QXPathWaypointRef> nodes;
  for (QXPathWaypoint &node : myStore->myNodes)
    if (StartsWithHost(node.URL(), "http://", host) || StartsWithHost(node.URL(), "https://", host))
      nodes.push_back(myStore->Share(&node));
  return nodes;
}

std::vector<QXPathWaypointRef> QXPathAnalyzer::GetWayPointForDomainText(const QString &host) const {
  return GetWayPointForDomain(std::string_view(QXLatin1::FromQString(host)));
}
