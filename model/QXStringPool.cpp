#include "model/QXStringPool.h"

#include <cstring>
#include <functional>

namespace {
constexpr size_t kChunkSize = 64 * 1024;

uint32_t HashText(std::string_view text) {
  const size_t h = std::hash<std::string_view>{}(text);
  return uint32_t(h ^ (h >> 32));
}
} // namespace

QXStringPool::QXStringPool(size_t bins) {
  size_t slotCount = 16;
  while (slotCount < bins * 2)
    slotCount *= 2;
  mySlots.assign(slotCount, 0);
  myViews.reserve(bins);
  myHashes.reserve(bins);
}

std::optional<QXStringId> QXStringPool::Find(std::string_view text) const {
  const uint32_t h = HashText(text);
  const size_t mask = mySlots.size() - 1;
  for (size_t i = h & mask;; i = (i + 1) & mask) {
    const uint32_t slot = mySlots[i];
    if (slot == 0)
      return std::nullopt;
    if (myHashes[slot - 1] == h && myViews[slot - 1] == text)
      return QXStringId{slot - 1};
  }
}

QXStringId QXStringPool::Intern(std::string_view text) {
  const uint32_t h = HashText(text);
  size_t mask = mySlots.size() - 1;
  size_t i = h & mask;
  for (;; i = (i + 1) & mask) {
    const uint32_t slot = mySlots[i];
    if (slot == 0)
      break;
    if (myHashes[slot - 1] == h && myViews[slot - 1] == text)
      return QXStringId{slot - 1};
  }
  const QXStringId id{uint32_t(myViews.size())};
  myViews.push_back(Store(text));
  myHashes.push_back(h);
  if ((myViews.size()) * 2 > mySlots.size()) {
    Grow();
  } else {
    mySlots[i] = id.value + 1;
  }
  return id;
}

std::string_view QXStringPool::Store(std::string_view text) {
  myStorageBytes += text.size();
  if (text.empty())
    return std::string_view("", 0);
  if (text.size() > myFreeLeft) {
    const size_t size = text.size() > kChunkSize / 4 ? text.size() : kChunkSize;
    myChunks.push_back(std::make_unique<char[]>(size));
    if (size == kChunkSize) {
      myFree = myChunks.back().get();
      myFreeLeft = size;
    } else {
      // A large text gets a chunk of its own; the current chunk stays in use.
      char *own = myChunks.back().get();
      std::memcpy(own, text.data(), text.size());
      return std::string_view(own, text.size());
    }
  }
  char *at = myFree;
  std::memcpy(at, text.data(), text.size());
  myFree += text.size();
  myFreeLeft -= text.size();
  return std::string_view(at, text.size());
}

void QXStringPool::Grow() {
  // Re-places every id, including the one just added.
  mySlots.assign(mySlots.size() * 2, 0);
  const size_t mask = mySlots.size() - 1;
  for (size_t k = 0; k < myViews.size(); ++k) {
    size_t i = myHashes[k] & mask;
    while (mySlots[i] != 0)
      i = (i + 1) & mask;
    mySlots[i] = uint32_t(k + 1);
  }
}
