#pragma once

#include "model/QXFlatArray.h"
#include "model/QXPathWaypoint.h"
#include "model/QXStringPool.h"

#include <memory>
#include <vector>

/// The storage of one path graph: nodes at stable addresses, in blocks, by id; a table from
/// URL text (pool id) to node; and the links, held once each in one table by index, found by
/// an open-addressing table on (from, to). Each node's two neighbour lists are blocks of link
/// indexes in one arena, grown by doubling, with freed blocks reused. Nodes handed out share
/// ownership of the store, so a node outlives its analyser safely and nodes refer to each other
/// by plain pointers without cycles of ownership.
class QXPathGraphStore : public std::enable_shared_from_this<QXPathGraphStore> {
public:
  struct Link {
    uint32_t from, to;
    double toCount;   // links counted in from's successors
    double fromCount; // links counted in to's predecessors
  };

  explicit QXPathGraphStore(QXStringPoolRef pool);
  ~QXPathGraphStore();
  QXPathGraphStore(const QXPathGraphStore &) = delete;
  QXPathGraphStore &operator=(const QXPathGraphStore &) = delete;

  uint32_t NodeCount() const { return myNodeCount; }
  QXPathWaypoint &Node(uint32_t id) const { return myBlocks[id >> kBlockBits].get()[id & kBlockMask]; }
  /// The node of a pooled text, created on first use.
  QXPathWaypoint &NodeFor(QXStringId url);
  /// The node of a text, or null; never adds.
  QXPathWaypoint *FindNode(std::string_view url) const;
  std::string_view URL(const QXPathWaypoint &node) const { return myPool->View(node.myURL); }

  /// One more link from `from` to `to`, counted in from's successors, to's predecessors or both.
  void AddLink(QXPathWaypoint &from, QXPathWaypoint &to, bool successors, bool predecessors);
  const Link &LinkAt(uint32_t index) const { return myLinks[index]; }
  /// The index of the link from `from` to `to`, or UINT32_MAX.
  uint32_t FindLink(uint32_t from, uint32_t to) const;
  uint32_t ArenaAt(uint32_t offset) const { return myArena[offset]; }

  QXPathWaypointRef Share(QXPathWaypoint *node) { return node ? QXPathWaypointRef(shared_from_this(), node) : nullptr; }
  /// Bytes held by the graph's own tables (the pool's texts not counted), for memory accounting.
  size_t HeldBytes() const;

  const QXStringPoolRef myPool;

private:
  static constexpr uint32_t kBlockBits = 12;
  static constexpr uint32_t kBlockMask = (1u << kBlockBits) - 1;
  static uint64_t LinkHash(uint32_t from, uint32_t to);
  /// The link table's slot of (from, to), or the empty slot where it would go.
  size_t ProbeLink(uint32_t from, uint32_t to, uint64_t hash) const;
  size_t LinkPosition(uint64_t hash) const { return size_t(hash >> (64 - myLinkBits)); }
  uint32_t LinkTag(uint64_t hash) const { return myLinkBits >= 32 ? 0 : uint32_t(hash >> 32) << myLinkBits; }
  uint32_t LinkMask() const { return myLinkBits >= 32 ? UINT32_MAX : (1u << myLinkBits) - 1; }
  void RehashLinks(size_t slotCount);
  /// Appends a link index to a neighbour list, moving it to a block twice as large when full.
  void Append(QXWaypointCounts &list, uint32_t link);
  uint32_t TakeBlock(int sizeClass);

  struct BlockDeleter {
    void operator()(QXPathWaypoint *block) const { ::operator delete(block); }
  };
  std::vector<std::unique_ptr<QXPathWaypoint, BlockDeleter>> myBlocks;
  uint32_t myNodeCount = 0;
  QXFlatArray<uint32_t> myNodeOfText; // pool id -> node id + 1, 0 for none
  QXFlatArray<Link> myLinks;
  QXFlatArray<uint32_t> myLinkSlots; // tag bits | (link + 1), 0 for empty; 2^myLinkBits of them
  int myLinkBits = 0;
  QXFlatArray<uint32_t> myArena;
  uint32_t myFreeBlocks[32]; // by size class (log2 of the capacity): offset of a free block, or UINT32_MAX
};
