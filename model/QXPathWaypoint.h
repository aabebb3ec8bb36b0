#pragma once

#include "model/QXKeyIndex.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class QXPathWaypoint;
class QXPathGraphStore;
/// A node shared by reference; holding one keeps its whole graph alive.
using QXPathWaypointRef = std::shared_ptr<QXPathWaypoint>;

/// Links counted between one node and its neighbours, in the order the neighbours first
/// linked. Keyed by node identity, not URL text.
class QXWaypointCounts {
public:
  int Count() const { return int(myIndex.Count()); }
  QXPathWaypoint *Node(int index) const { return myNodes[size_t(index)]; }
  double CountAt(int index) const { return myCounts[size_t(index)]; }
  /// Links with `node`; 0 when there are none.
  double CountOf(const QXPathWaypoint *node) const;
  /// One more link with `node`.
  void Add(QXPathWaypoint *node);

private:
  QXKeyIndex myIndex; // key: node id
  std::vector<QXPathWaypoint *> myNodes;
  std::vector<double> myCounts;
};

/// One node of the site path graph: a URL with counted links from the nodes before it and to
/// the nodes after it.
class QXPathWaypoint {
public:
  QXPathWaypoint(uint32_t id, std::string_view url, QXPathGraphStore *store) : myId(id), myURL(url), myStore(store) {}
  QXPathWaypoint(const QXPathWaypoint &) = delete;
  QXPathWaypoint &operator=(const QXPathWaypoint &) = delete;

  uint32_t Id() const { return myId; }
  /// The node's URL bytes, its key in the graph.
  std::string_view URL() const { return myURL; }
  /// The URL decoded as ISO Latin-1.
  QString URLText() const;

  void AddFromWayPoint(QXPathWaypoint &node) { myFromNodesCount.Add(&node); }
  void AddToWayPoint(QXPathWaypoint &node) { myToNodesCount.Add(&node); }
  /// False when the URL contains ".gif", ".jpg", ".jpeg", ".png", ".png-24", ".tiff", ".css"
  /// or ".js" anywhere (so also ".jsp" and a query holding ".gif").
  bool IsPageURL() const;
  /// Rebuilds both sorted lists: highest count first, equal counts in link order, at most 101.
  void Sort();
  /// Entries of the sorted lists, index 0 .. upper bound; the node is shared with its graph.
  QXPathWaypointRef GetSortedToWayPoint(int index) const;
  QXPathWaypointRef GetSortedFromWayPoint(int index) const;
  /// The last index of the sorted lists; -1 when empty (also before the first Sort).
  int GetSortedFromNodesUBound() const { return int(myFromNodeWayPoint.size()) - 1; }
  int GetSortedToNodesUBound() const { return int(myToNodeWayPoint.size()) - 1; }

  QXWaypointCounts myFromNodesCount;
  QXWaypointCounts myToNodesCount;
  std::vector<QXPathWaypoint *> myFromNodeWayPoint;
  std::vector<QXPathWaypoint *> myToNodeWayPoint;

private:
  QXPathWaypointRef Share(QXPathWaypoint *node) const;

  uint32_t myId;
  std::string_view myURL; // in the graph's pool
  QXPathGraphStore *myStore;
};
