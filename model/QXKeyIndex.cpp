#include "model/QXKeyIndex.h"

std::optional<uint32_t> QXKeyIndex::Find(int64_t key) const {
  if (mySlots.empty())
    return std::nullopt;
  const size_t mask = mySlots.size() - 1;
  for (size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
    const Slot &slot = mySlots[i];
    if (slot.index == 0)
      return std::nullopt;
    if (slot.key == key)
      return slot.index - 1;
  }
}

std::pair<uint32_t, bool> QXKeyIndex::Insert(int64_t key) {
  if (mySlots.empty())
    Rehash(16);
  size_t mask = mySlots.size() - 1;
  size_t i = Hash(key) & mask;
  for (;; i = (i + 1) & mask) {
    const Slot &slot = mySlots[i];
    if (slot.index == 0)
      break;
    if (slot.key == key)
      return {slot.index - 1, false};
  }
  // Only a new key may grow the table (load at most 1/2, so probes stay short).
  if ((myKeys.size() + 1) * 2 > mySlots.size()) {
    Rehash(mySlots.size() * 2);
    mask = mySlots.size() - 1;
    i = Hash(key) & mask;
    while (mySlots[i].index != 0)
      i = (i + 1) & mask;
  }
  myKeys.push_back(key);
  mySlots[i] = Slot{key, uint32_t(myKeys.size())};
  return {uint32_t(myKeys.size() - 1), true};
}

void QXKeyIndex::Reserve(size_t count) {
  myKeys.reserve(count);
  size_t slotCount = 16;
  while (slotCount < count * 2)
    slotCount *= 2;
  if (slotCount > mySlots.size())
    Rehash(slotCount);
}

void QXKeyIndex::Rehash(size_t slotCount) {
  mySlots.assign(slotCount, Slot{0, 0});
  const size_t mask = slotCount - 1;
  for (size_t k = 0; k < myKeys.size(); ++k) {
    size_t i = Hash(myKeys[k]) & mask;
    while (mySlots[i].index != 0)
      i = (i + 1) & mask;
    mySlots[i] = Slot{myKeys[k], uint32_t(k + 1)};
  }
}
