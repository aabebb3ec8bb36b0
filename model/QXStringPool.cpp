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
}

std::optional<QXStringId> QXStringPool::Find(std::string_view text) const {
  const uint32_t h = HashText(text);
  const size_t mask = mySlots.size() - 1;
  for (size_t i = h & mask;; i = (i + 1) & mask) {
    const uint64_t slot = mySlots[i];
    if (slot == 0)
      return std::nullopt;
    const uint32_t id = uint32_t(slot) - 1;
    if (uint32_t(slot >> 32) == h && myViews[id] == text)
      return QXStringId{id};
  }
}

QXStringId QXStringPool::Intern(std::string_view text) {
  const uint32_t h = HashText(text);
  size_t mask = mySlots.size() - 1;
  size_t i = h & mask;
  for (;; i = (i + 1) & mask) {
    const uint64_t slot = mySlots[i];
    if (slot == 0)
      break;
    const uint32_t id = uint32_t(slot) - 1;
    if (uint32_t(slot >> 32) == h && myViews[id] == text)
      return QXStringId{id};
  }
  const QXStringId id{uint32_t(myViews.size())};
  myViews.push_back(Store(text));
  mySlots[i] = (uint64_t(h) << 32) | (id.value + 1);
  if (myViews.size() * 2 > mySlots.size())
    Grow();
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
  std::vector<uint64_t> old(mySlots.size() * 2, 0);
  old.swap(mySlots);
  const size_t mask = mySlots.size() - 1;
  for (uint64_t slot : old) {
    if (slot == 0)
      continue;
    size_t i = uint32_t(slot >> 32) & mask;
    while (mySlots[i] != 0)
      i = (i + 1) & mask;
    mySlots[i] = slot;
  }
}
