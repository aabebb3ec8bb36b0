#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

/// An insertion-ordered set of 64-bit integer keys with dense indexes from 0: the keys in a
/// vector plus an open-addressing table from key to index. The base of the count dictionaries
/// and the path graph's neighbour counts.
class QXKeyIndex {
public:
  QXKeyIndex() = default;

  /// The key's index when present; never allocates.
  std::optional<uint32_t> Find(int64_t key) const;
  /// The key's index and whether it was added now (at the end).
  std::pair<uint32_t, bool> Insert(int64_t key);

  uint32_t Count() const { return uint32_t(myKeys.size()); }
  int64_t Key(uint32_t index) const { return myKeys[index]; }
  const std::vector<int64_t> &Keys() const { return myKeys; }
  void Reserve(size_t count);

private:
  static uint64_t Hash(int64_t key) {
    uint64_t h = uint64_t(key) * 0x9E3779B97F4A7C15ull;
    return h ^ (h >> 29);
  }
  void Rehash(size_t slotCount);

  struct Slot {
    int64_t key;
    uint32_t index; // index + 1, 0 for empty
  };
  std::vector<int64_t> myKeys;
  std::vector<Slot> mySlots; // size is a power of two; the key beside the index spares a visit to myKeys
};
