#include "model/QXPathWaypoint.h"
#include "model/QXLatin1.h"

#include "model/QXPathGraphStore.h"
#include "model/QXStringPool.h"

#include <algorithm>
#include <numeric>

double QXWaypointCounts::CountOf(const QXPathWaypoint *node) const {
  if (!node)
    return 0.0;
  const std::optional<uint32_t> index = myIndex.Find(node->Id());
  return index ? myCounts[*index] : 0.0;
}

void QXWaypointCounts::Add(QXPathWaypoint *node) {
  const auto [index, added] = myIndex.Insert(node->Id());
  if (added) {
    myNodes.push_back(node);
    myCounts.push_back(0.0);
  }
  myCounts[index] += 1.0;
}

QString QXPathWaypoint::URLText() const {
  return QXLatin1::ToQString(myURL);
}

bool QXPathWaypoint::IsPageURL() const {
  static constexpr std::string_view kNotPages[] = {".gif", ".jpg", ".jpeg", ".png", ".png-24", ".tiff", ".css", ".js"};
  for (std::string_view ext : kNotPages)
    if (myURL.find(ext) != std::string_view::npos)
      return false;
  return true;
}

static void SortInto(const QXWaypointCounts &counts, std::vector<QXPathWaypoint *> &list) {
  constexpr size_t kMaxEntries = 101;
  std::vector<int> order(size_t(counts.Count()));
  std::iota(order.begin(), order.end(), 0);
  // Stable: equal counts keep the order in which the neighbours first linked.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return counts.CountAt(a) > counts.CountAt(b); });
  if (order.size() > kMaxEntries)
    order.resize(kMaxEntries);
  list.clear();
  list.reserve(order.size());
  for (int i : order)
    list.push_back(counts.Node(i));
}

void QXPathWaypoint::Sort() {
  SortInto(myFromNodesCount, myFromNodeWayPoint);
  SortInto(myToNodesCount, myToNodeWayPoint);
}

QXPathWaypointRef QXPathWaypoint::Share(QXPathWaypoint *node) const {
  return myStore->Share(node);
}

QXPathWaypointRef QXPathWaypoint::GetSortedToWayPoint(int index) const {
  if (index < 0 || size_t(index) >= myToNodeWayPoint.size())
    return nullptr;
  return Share(myToNodeWayPoint[size_t(index)]);
}

QXPathWaypointRef QXPathWaypoint::GetSortedFromWayPoint(int index) const {
  if (index < 0 || size_t(index) >= myFromNodeWayPoint.size())
    return nullptr;
  return Share(myFromNodeWayPoint[size_t(index)]);
}
