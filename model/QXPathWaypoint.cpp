/*
 * Reads a node's neighbours through its graph store: a neighbour list is a run of link indexes in
 * the store's arena, and each index names a Link whose far end and directional count give the
 * neighbour and its count. A node reaches its store through the pointer its count lists hold. Sort
 * copies the neighbours into count-ordered lists capped at 101 entries, which the GetSorted
 * methods hand out as references sharing the store.
 */
#include "model/QXPathWaypoint.h"
#include "model/QXLatin1.h"

#include "model/QXPathGraphStore.h"

#include <algorithm>
#include <numeric>

uint32_t QXWaypointCounts::LinkAt(int index) const {
  return myStore->ArenaAt(myOffset + uint32_t(index));
}

QXPathWaypoint *QXWaypointCounts::Node(int index) const {
  const QXPathGraphStore::Link &link = myStore->LinkAt(LinkAt(index));
  // In a successor list the neighbour is the link's target; in a predecessor list, its source.
  return &myStore->Node(IsSuccessors() ? link.to : link.from);
}

double QXWaypointCounts::CountAt(int index) const {
  const QXPathGraphStore::Link &link = myStore->LinkAt(LinkAt(index));
  return IsSuccessors() ? link.toCount : link.fromCount;
}

double QXWaypointCounts::CountOf(const QXPathWaypoint *node) const {
  // The empty check also guards LinkAt(0) below, which needs one entry.
  if (!node || Count() == 0)
    return 0.0;
  // This list's own node is the one whose list it is: at the other end of any of its links.
  const QXPathGraphStore::Link &any = myStore->LinkAt(LinkAt(0));
  const uint32_t self = IsSuccessors() ? any.from : any.to;
  // Successors are looked up as (self, node) and predecessors as (node, self), the order in which
  // AddLink keyed them.
  const uint32_t index = IsSuccessors() ? myStore->FindLink(self, node->Id()) : myStore->FindLink(node->Id(), self);
  if (index == UINT32_MAX)
    return 0.0;
  const QXPathGraphStore::Link &link = myStore->LinkAt(index);
  return IsSuccessors() ? link.toCount : link.fromCount;
}

const QXSortedWaypoints::List &QXSortedWaypoints::Empty() {
  static const List empty;
  return empty;
}

std::string_view QXPathWaypoint::URL() const {
  return myFromNodesCount.myStore->URL(*this);
}

QString QXPathWaypoint::URLText() const {
  return QXLatin1::ToQString(URL());
}

void QXPathWaypoint::AddFromWayPoint(QXPathWaypoint &node) {
  myFromNodesCount.myStore->AddLink(node, *this, /*successors=*/false, /*predecessors=*/true);
}

void QXPathWaypoint::AddToWayPoint(QXPathWaypoint &node) {
  // Counts only the successor side, so node's predecessor list is untouched.
  myFromNodesCount.myStore->AddLink(*this, node, /*successors=*/true, /*predecessors=*/false);
}

bool QXPathWaypoint::IsPageURL() const {
  static constexpr std::string_view kNotPages[] = {".gif", ".jpg", ".jpeg", ".png", ".png-24", ".tiff", ".css", ".js"};
  const std::string_view url = URL();
  for (std::string_view ext : kNotPages)
    if (url.find(ext) != std::string_view::npos)
      return false;
  return true;
}

static void SortInto(const QXWaypointCounts &counts, std::unique_ptr<QXSortedWaypoints::List> &list) {
  constexpr size_t kMaxEntries = 101;
  // Positions are sorted rather than nodes, so CountAt reads each count from the link table.
  std::vector<int> order(size_t(counts.Count()));
  std::iota(order.begin(), order.end(), 0);
  // Stable: equal counts keep the order in which the neighbours first linked.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return counts.CountAt(a) > counts.CountAt(b); });
  if (order.size() > kMaxEntries)
    order.resize(kMaxEntries);
  // The list is made on the first Sort and reused after, so clear keeps its capacity.
  if (!list)
    list = std::make_unique<QXSortedWaypoints::List>();
  list->clear();
  list->reserve(order.size());
  for (int i : order)
    list->push_back(counts.Node(i));
}

void QXPathWaypoint::Sort() {
  SortInto(myFromNodesCount, myFromNodeWayPoint.myList);
  SortInto(myToNodesCount, myToNodeWayPoint.myList);
}

QXPathWaypointRef QXPathWaypoint::Share(QXPathWaypoint *node) const {
  return myFromNodesCount.myStore->Share(node);
}

QXPathWaypointRef QXPathWaypoint::GetSortedToWayPoint(int index) const {
  // Out-of-range indexes, and every index before the first Sort, give null.
  if (index < 0 || size_t(index) >= myToNodeWayPoint.size())
    return nullptr;
  return Share(myToNodeWayPoint[size_t(index)]);
}

QXPathWaypointRef QXPathWaypoint::GetSortedFromWayPoint(int index) const {
  if (index < 0 || size_t(index) >= myFromNodeWayPoint.size())
    return nullptr;
  return Share(myFromNodeWayPoint[size_t(index)]);
}
