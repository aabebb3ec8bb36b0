#pragma once

#include "model/QXPathWaypoint.h"
#include "model/QXStringPool.h"

#include <deque>
#include <memory>

/// The storage of one path graph: the URL texts and the nodes, at stable addresses. Nodes
/// handed out share ownership of the store, so a node outlives its analyser safely and nodes
/// refer to each other by plain pointers without cycles of ownership.
class QXPathGraphStore : public std::enable_shared_from_this<QXPathGraphStore> {
public:
  QXStringPool myURLs;
  std::deque<QXPathWaypoint> myNodes; // by id = the URL's id in myURLs

  QXPathWaypointRef Share(QXPathWaypoint *node) { return node ? QXPathWaypointRef(shared_from_this(), node) : nullptr; }
};
