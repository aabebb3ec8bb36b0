#pragma once

#include "model/QXStringId.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class QXPathWaypoint;
class QXPathGraphStore;
/// A node shared by reference; holding one keeps its whole graph alive.
using QXPathWaypointRef = std::shared_ptr<QXPathWaypoint>;

/// Links counted between one node and its neighbours, in the order the neighbours first
/// linked. Keyed by node identity, not URL text. A view of the graph's link table: the links
/// are held once, by index, in the graph; each node keeps the indexes of its own in a block of
/// the graph's arena.
class QXWaypointCounts {
public:
  /// Not copied: a copy would be a view that goes stale when its node's list grows.
  QXWaypointCounts(const QXWaypointCounts &) = delete;
  QXWaypointCounts &operator=(const QXWaypointCounts &) = delete;

  int Count() const { return int(mySize & kSizeMask); }
  /// The neighbour at an index, 0 .. Count() - 1.
  QXPathWaypoint *Node(int index) const;
  /// The count of links with the neighbour at an index.
  double CountAt(int index) const;
  /// Links with `node`; 0 when there are none.
  double CountOf(const QXPathWaypoint *node) const;

private:
  friend class QXPathGraphStore;
  friend class QXPathWaypoint;
  static constexpr uint32_t kToFlag = 0x80000000u; // the list of a node's successors
  static constexpr uint32_t kSizeMask = 0x7fffffffu;
  QXWaypointCounts(QXPathGraphStore *store, bool successors) : myStore(store), mySize(successors ? kToFlag : 0) {}
  bool IsSuccessors() const { return (mySize & kToFlag) != 0; }
  uint32_t LinkAt(int index) const;

  QXPathGraphStore *myStore;
  uint32_t myOffset = 0; // the block of link indexes in the graph's arena
  uint32_t mySize;       // entries, and kToFlag
};

/// The sorted neighbours of a node, as `Sort` left them: read like a `std::vector` of nodes
/// (and convertible to one); empty before the first `Sort` and holding nothing until then.
class QXSortedWaypoints {
public:
  using List = std::vector<QXPathWaypoint *>;
  operator const List &() const { return myList ? *myList : Empty(); }
  const List &Nodes() const { return *this; }
  size_t size() const { return myList ? myList->size() : 0; }
  bool empty() const { return size() == 0; }
  QXPathWaypoint *operator[](size_t index) const { return (*myList)[index]; }
  List::const_iterator begin() const { return Nodes().begin(); }
  List::const_iterator end() const { return Nodes().end(); }

private:
  friend class QXPathWaypoint;
  static const List &Empty();
  std::unique_ptr<List> myList;
};

/// One node of the site path graph: a URL with counted links from the nodes before it and to
/// the nodes after it. Nodes live in their graph's store at stable addresses.
class QXPathWaypoint {
public:
  QXPathWaypoint(const QXPathWaypoint &) = delete;
  QXPathWaypoint &operator=(const QXPathWaypoint &) = delete;

  /// The node's index in its graph, from 0 in creation order.
  uint32_t Id() const { return myId; }
  /// The node's URL bytes, its key in the graph.
  std::string_view URL() const;
  /// The URL decoded as ISO Latin-1.
  QString URLText() const;

  /// One more link from `node` to this one.
  void AddFromWayPoint(QXPathWaypoint &node);
  /// One more link from this node to `node`.
  void AddToWayPoint(QXPathWaypoint &node);
  /// False when the URL contains ".gif", ".jpg", ".jpeg", ".png", ".png-24", ".tiff", ".css"
  /// or ".js" anywhere (so also ".jsp" and a query holding ".gif").
  bool IsPageURL() const;
  /// Whether some hit requested this URL: every request is linked from its referrer, so a node
  /// that was only ever a referrer has no links in.
  bool WasRequested() const { return myFromNodesCount.Count() > 0; }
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
  QXSortedWaypoints myFromNodeWayPoint;
  QXSortedWaypoints myToNodeWayPoint;

private:
  friend class QXPathGraphStore;
  QXPathWaypoint(QXPathGraphStore *store, uint32_t id, QXStringId url)
      : myFromNodesCount(store, false), myToNodesCount(store, true), myId(id), myURL(url) {}
  QXPathWaypointRef Share(QXPathWaypoint *node) const;

  uint32_t myId;
  QXStringId myURL; // in the graph's pool
};
