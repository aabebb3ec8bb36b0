#include "model/QXStringPool.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {
constexpr size_t kChunkSize = 256 * 1024;
constexpr size_t kMaxLengthBytes = 10; // a 64-bit length in 7-bit groups

uint64_t Mix(uint64_t h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ull;
  h ^= h >> 33;
  return h;
}

uint64_t Load(const char *p, size_t n) {
  uint64_t w = 0;
  std::memcpy(&w, p, n);
  return w;
}

/// Writes the length (7 bits a byte, low bits first) and the bytes; the end of the record.
unsigned char *WriteRecord(unsigned char *at, std::string_view text) {
  for (size_t n = text.size();; n >>= 7) {
    *at++ = static_cast<unsigned char>(n >= 0x80 ? (n & 0x7f) | 0x80 : n);
    if (n < 0x80)
      break;
  }
  if (!text.empty())
    std::memcpy(at, text.data(), text.size());
  return at + text.size();
}

/// Slots for `count` texts at a load of at most three quarters.
size_t SlotsFor(size_t count) {
  size_t slots = 16;
  while (slots * 3 < count * 4)
    slots *= 2;
  return slots;
}
} // namespace

uint64_t QXStringPool::Hash(std::string_view text) {
  // Eight bytes a step, each step a multiply and a rotation; the tail is read as one word.
  const char *p = text.data();
  size_t n = text.size();
  uint64_t h = 0x9E3779B97F4A7C15ull ^ (uint64_t(n) * 0xff51afd7ed558ccdull);
  for (; n >= 8; p += 8, n -= 8) {
    h = (h ^ Load(p, 8)) * 0x9E3779B97F4A7C15ull;
    h = (h << 29) | (h >> 35);
  }
  if (n > 0)
    h = (h ^ Load(p, n)) * 0xc2b2ae3d27d4eb4full;
  return Mix(h);
}

QXStringPool::QXStringPool(size_t bins) {
  Rehash(SlotsFor(bins));
  myRecords.reserve(bins);
}

size_t QXStringPool::Probe(std::string_view text, uint64_t hash) const {
  const uint32_t tag = Tag(hash), idMask = IdMask();
  const size_t mask = mySlots.size() - 1;
  for (size_t i = Position(hash);; i = (i + 1) & mask) {
    const uint32_t slot = mySlots[i];
    if (slot == 0 || ((slot & ~idMask) == tag && Record(myRecords[(slot & idMask) - 1]) == text))
      return i;
  }
}

std::optional<QXStringId> QXStringPool::Find(std::string_view text) const {
  const uint32_t slot = mySlots[Probe(text, Hash(text))];
  if (slot == 0)
    return std::nullopt;
  return QXStringId{(slot & IdMask()) - 1};
}

QXStringId QXStringPool::Intern(std::string_view text, uint64_t hash) {
  size_t i = Probe(text, hash);
  if (mySlots[i] != 0)
    return QXStringId{(mySlots[i] & IdMask()) - 1};
  const QXStringId id{uint32_t(myRecords.size())};
  myRecords.push_back(Store(text));
  if (Crowded(myRecords.size())) {
    Rehash(mySlots.size() * 2); // places the new text too
    return id;
  }
  mySlots[i] = Tag(hash) | (id.value + 1);
  return id;
}

size_t QXStringPool::NewChunkSize(size_t need) const {
  // A large text gets a chunk of its own.
  if (need > kChunkSize / 4)
    return need;
  size_t size = myNextChunkSize;
  while (size < need)
    size *= 2;
  return size;
}

size_t QXStringPool::GrowthOfAdding(size_t length) const {
  size_t growth = myRecords.GrowthOfResize(myRecords.size() + 1);
  const size_t need = length + kMaxLengthBytes;
  if (need > myFreeLeft)
    growth += NewChunkSize(need);
  if (Crowded(myRecords.size() + 1))
    growth += mySlots.GrowthOfResize(mySlots.size() * 2);
  return growth;
}

const unsigned char *QXStringPool::Store(std::string_view text) {
  myStorageBytes += text.size();
  const size_t need = text.size() + kMaxLengthBytes;
  if (need > myFreeLeft) {
    const size_t size = NewChunkSize(need);
    myChunks.push_back(std::make_unique_for_overwrite<unsigned char[]>(size));
    myChunkBytes += size;
    if (need > kChunkSize / 4) {
      // The current chunk stays in use.
      unsigned char *own = myChunks.back().get();
      WriteRecord(own, text);
      return own;
    }
    myFree = myChunks.back().get();
    myFreeLeft = size;
    myNextChunkSize = std::min(size * 2, kChunkSize);
  }
  unsigned char *record = myFree;
  unsigned char *end = WriteRecord(record, text);
  myFreeLeft -= size_t(end - record);
  myFree = end;
  return record;
}

void QXStringPool::Rehash(size_t slotCount) {
  // The texts lie in the storage chunks in id order: reading them again is a sequential pass.
  mySlots.assign(slotCount, 0);
  myBits = std::countr_zero(slotCount);
  const size_t mask = slotCount - 1;
  for (uint32_t id = 0; id < myRecords.size(); ++id) {
    const uint64_t hash = Hash(Record(myRecords[id]));
    size_t i = Position(hash);
    while (mySlots[i] != 0)
      i = (i + 1) & mask;
    mySlots[i] = Tag(hash) | (id + 1);
  }
}
