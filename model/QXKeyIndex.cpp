/*
 * Probing, lookup, insertion and rebuilding of the slot table. `Find` and `Insert` share `Probe`;
 * `Rehash` sets `myBits` before placing any slot, so `Position` and `Tag` work with the new size.
 */
#include "model/QXKeyIndex.h"

#include <bit>

size_t QXKeyIndex::Probe(uint32_t key) const {
  const uint64_t h = Hash(key);
  const uint32_t tag = Tag(h);
  // The low `myBits` bits of a slot hold index + 1, the bits above hold the tag; a slot of 0 is
  // empty.
  const uint32_t indexMask = myBits >= 32 ? UINT32_MAX : (1u << myBits) - 1;
  const size_t mask = mySlots.size() - 1;
  size_t i = Position(h);
  // The loop always ends because the table is filled to at most three quarters, so an empty slot
  // exists.
  for (;; i = (i + 1) & mask) {
    const uint32_t slot = mySlots[i];
    if (slot == 0 || ((slot & ~indexMask) == tag && myKeys[(slot & indexMask) - 1] == key))
      return i;
  }
}

std::optional<uint32_t> QXKeyIndex::Find(int64_t key) const {
  if (mySlots.empty())
    return std::nullopt;
  const uint32_t slot = mySlots[Probe(Key32(key))];
  if (slot == 0)
    return std::nullopt;
  return IndexOf(slot);
}

std::pair<uint32_t, bool> QXKeyIndex::Insert(int64_t key) {
  if (mySlots.empty())
    Rehash(16);
  const uint32_t k = Key32(key);
  size_t i = Probe(k);
  if (mySlots[i] != 0)
    return {IndexOf(mySlots[i]), false};
  // Only a new key may grow the table (load at most 3/4, so probes stay short).
  if ((myKeys.size() + 1) * 4 > mySlots.size() * 3) {
    Rehash(mySlots.size() * 2);
    // Rehashing moves every slot, so the empty slot found before is no longer valid.
    i = Probe(k);
  }
  myKeys.push_back(k);
  // The count after the push is the new key's index + 1, which is what a slot holds.
  const uint32_t index = uint32_t(myKeys.size());
  mySlots[i] = Tag(Hash(k)) | index;
  return {index - 1, true};
}

void QXKeyIndex::Reserve(size_t count) {
  myKeys.reserve(count);
  size_t slotCount = 16;
  // For 100 keys: 128 slots give 384 < 400, so 256 slots are taken.
  while (slotCount * 3 < count * 4)
    slotCount *= 2;
  if (slotCount > mySlots.size())
    Rehash(slotCount);
}

void QXKeyIndex::Rehash(size_t slotCount) {
  // The slots are rebuilt from the keys, so the old ones need not stay while they are.
  mySlots.assign(slotCount, 0);
  myBits = std::countr_zero(slotCount);
  const size_t mask = slotCount - 1;
  for (size_t k = 0; k < myKeys.size(); ++k) {
    const uint64_t h = Hash(myKeys[k]);
    size_t i = Position(h);
    while (mySlots[i] != 0)
      i = (i + 1) & mask;
    mySlots[i] = Tag(h) | uint32_t(k + 1);
  }
}
