/*
 * Keeps one path graph in flat tables: nodes built in place in blocks of 4096 and found from a
 * pool id through myNodeOfText, links appended to myLinks and found through a linear-probing slot
 * table keyed on (from, to), and each node's neighbour lists held as link indexes in one arena.
 * AddLink is the only writer of links: it finds or creates the link, counts it, and on its first
 * count in a direction appends its index to that node's list. Append grows a list by doubling,
 * reusing freed blocks.
 */
#include "model/QXPathGraphStore.h"

#include <bit>
#include <cstring>

namespace {
// Marks an empty free list in myFreeBlocks and, from FindLink, a link that is not there.
constexpr uint32_t kNone = UINT32_MAX;
} // namespace

QXPathGraphStore::QXPathGraphStore(QXStringPoolRef pool) : myPool(pool ? std::move(pool) : QXStringPool::Create()) {
  // No size class has a free block yet; the slot table must exist before the first probe, and 16
  // is a power of two, as LinkPosition and the probe mask need.
  std::fill(std::begin(myFreeBlocks), std::end(myFreeBlocks), kNone);
  RehashLinks(16);
}

QXPathGraphStore::~QXPathGraphStore() {
  // Nodes were built with placement new in raw blocks, so each is destroyed by hand here; the
  // block deleters then free the raw memory.
  for (uint32_t id = 0; id < myNodeCount; ++id)
    Node(id).~QXPathWaypoint();
}

QXPathWaypoint &QXPathGraphStore::NodeFor(QXStringId url) {
  // The table holds node id + 1, so 0, its fill value, means the text has no node yet.
  if (url.value < myNodeOfText.size() && myNodeOfText[url.value] != 0)
    return Node(myNodeOfText[url.value] - 1);
  if (url.value >= myNodeOfText.size())
    myNodeOfText.resize(std::max<size_t>(url.value + 1, myPool->Count()), 0);
  const uint32_t id = myNodeCount;
  // A new raw block is taken whenever the id reaches a multiple of 4096; earlier nodes never move,
  // so their addresses stay valid.
  if ((id >> kBlockBits) == myBlocks.size())
    myBlocks.emplace_back(static_cast<QXPathWaypoint *>(::operator new(sizeof(QXPathWaypoint) << kBlockBits)));
  QXPathWaypoint *node = new (&myBlocks[id >> kBlockBits].get()[id & kBlockMask]) QXPathWaypoint(this, id, url);
  ++myNodeCount;
  myNodeOfText[url.value] = id + 1;
  return *node;
}

QXPathWaypoint *QXPathGraphStore::FindNode(std::string_view url) const {
  // Find, not Intern, so looking up an unknown URL adds nothing to the pool.
  const std::optional<QXStringId> id = myPool->Find(url);
  if (!id || id->value >= myNodeOfText.size() || myNodeOfText[id->value] == 0)
    return nullptr;
  return &Node(myNodeOfText[id->value] - 1);
}

uint64_t QXPathGraphStore::LinkHash(uint32_t from, uint32_t to) {
  // The pair is packed into one word and mixed so both ids reach the top bits, which LinkPosition
  // uses as the start slot.
  uint64_t h = (uint64_t(from) << 32 | to) * 0x9E3779B97F4A7C15ull;
  h ^= h >> 29;
  h *= 0xbf58476d1ce4e5b9ull;
  return h ^ (h >> 31);
}

size_t QXPathGraphStore::ProbeLink(uint32_t from, uint32_t to, uint64_t hash) const {
  // A slot holds link index + 1 in its low myLinkBits bits and hash bits above them as a tag; with
  // 16 slots, bits 0-3 hold the index and bits 4-31 the tag. Comparing tags first skips loading
  // most unequal links.
  const uint32_t tag = LinkTag(hash), linkMask = LinkMask();
  const size_t mask = myLinkSlots.size() - 1;
  // Probing ends because the load stays at three quarters at most, so an empty slot always exists.
  for (size_t i = LinkPosition(hash);; i = (i + 1) & mask) {
    const uint32_t slot = myLinkSlots[i];
    if (slot == 0)
      return i;
    if ((slot & ~linkMask) == tag) {
      const Link &link = myLinks[(slot & linkMask) - 1];
      if (link.from == from && link.to == to)
        return i;
    }
  }
}

uint32_t QXPathGraphStore::FindLink(uint32_t from, uint32_t to) const {
  const uint32_t slot = myLinkSlots[ProbeLink(from, to, LinkHash(from, to))];
  return slot == 0 ? kNone : (slot & LinkMask()) - 1;
}

void QXPathGraphStore::AddLink(QXPathWaypoint &from, QXPathWaypoint &to, bool successors, bool predecessors) {
  const uint64_t hash = LinkHash(from.myId, to.myId);
  const size_t i = ProbeLink(from.myId, to.myId, hash);
  // The probe gives the slot of the existing link or the empty slot where it would go.
  uint32_t index = myLinkSlots[i] == 0 ? kNone : (myLinkSlots[i] & LinkMask()) - 1;
  if (index == kNone) {
    index = uint32_t(myLinks.size());
    myLinks.push_back(Link{from.myId, to.myId, 0.0, 0.0});
    // With 16 slots the 13th link (52 > 48) doubles the table to 32; keeping the load at three
    // quarters also keeps index + 1 below 2^myLinkBits, so it fits under LinkMask.
    if (myLinks.size() * 4 > myLinkSlots.size() * 3)
      RehashLinks(myLinkSlots.size() * 2); // places the new link too
    else
      myLinkSlots[i] = LinkTag(hash) | (index + 1);
  }
  Link &link = myLinks[index];
  // A neighbour joins a list at its first link there, so lists keep the order of first links.
  if (successors) {
    // A zero count means the link was not yet counted in this direction (AddToWayPoint counts only
    // successors), so its index joins the list now, exactly once.
    if (link.toCount == 0.0)
      Append(from.myToNodesCount, index);
    link.toCount += 1.0;
  }
  if (predecessors) {
    if (link.fromCount == 0.0)
      Append(to.myFromNodesCount, index);
    link.fromCount += 1.0;
  }
}

void QXPathGraphStore::RehashLinks(size_t slotCount) {
  // The slots are rebuilt from the link table, so the old ones need not stay while they are.
  myLinkSlots.assign(slotCount, 0);
  // slotCount is a power of two, so its trailing zeros are its log2.
  myLinkBits = std::countr_zero(slotCount);
  const size_t mask = slotCount - 1;
  for (uint32_t index = 0; index < myLinks.size(); ++index) {
    const uint64_t hash = LinkHash(myLinks[index].from, myLinks[index].to);
    size_t i = LinkPosition(hash);
    while (myLinkSlots[i] != 0)
      i = (i + 1) & mask;
    myLinkSlots[i] = LinkTag(hash) | (index + 1);
  }
}

uint32_t QXPathGraphStore::TakeBlock(int sizeClass) {
  uint32_t &free = myFreeBlocks[sizeClass];
  if (free != kNone) {
    const uint32_t offset = free;
    // A free block's first word holds the offset of the next free block of its class.
    free = myArena[offset]; // a free block holds the offset of the next one
    return offset;
  }
  const uint32_t offset = uint32_t(myArena.size());
  // Growing may move the arena's data, so callers keep offsets, not pointers.
  myArena.resize(myArena.size() + (size_t(1) << sizeClass), 0);
  return offset;
}

void QXPathGraphStore::Append(QXWaypointCounts &list, uint32_t link) {
  // mySize carries kToFlag in its top bit, so the count is masked; the increment below changes
  // only the count.
  const uint32_t size = list.mySize & QXWaypointCounts::kSizeMask;
  // Blocks hold 1, 2, 4, ... entries; a list is full when its size is a power of two.
  if (size == 0 || std::has_single_bit(size)) {
    // Size 0 takes a one-entry block (class 0); a full list of 2^k entries takes class k + 1, e.g.
    // 4 entries move to a block of 8.
    const int sizeClass = size == 0 ? 0 : std::countr_zero(size) + 1;
    const uint32_t offset = TakeBlock(sizeClass);
    if (size > 0) {
      // The copy follows TakeBlock because taking a block may resize the arena and move its data.
      std::memcpy(myArena.data() + offset, myArena.data() + list.myOffset, size * sizeof(uint32_t));
      const int oldClass = sizeClass - 1;
      // The old block heads its class's free list, its first word linking to the previous head.
      myArena[list.myOffset] = myFreeBlocks[oldClass];
      myFreeBlocks[oldClass] = list.myOffset;
    }
    list.myOffset = offset;
  }
  myArena[list.myOffset + size] = link;
  ++list.mySize;
}

size_t QXPathGraphStore::HeldBytes() const {
  // Whole node blocks are counted, including places not yet used.
  return myBlocks.size() * (sizeof(QXPathWaypoint) << kBlockBits) + myNodeOfText.HeldBytes() + myLinks.HeldBytes() +
         myLinkSlots.HeldBytes() + myArena.HeldBytes();
}
