#pragma once

#include "model/QXFlatArray.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

/// An insertion-ordered set of 32-bit keys (string-pool ids or 32-bit integers, passed widened)
/// with dense indexes from 0: the keys in an array plus an open-addressing table of indexes.
/// The base of the count dictionaries. A key costs its 4 bytes and a 4-byte slot in a table
/// filled to at most three quarters. A table of 2^b slots needs b bits for an index; the slot's
/// other bits hold bits of the key's hash, which spare a visit to the key on most mismatches.
class QXKeyIndex {
public:
  QXKeyIndex() = default;

  /// The key's index when present; never allocates.
  std::optional<uint32_t> Find(int64_t key) const;
  /// The key's index and whether it was added now (at the end).
  std::pair<uint32_t, bool> Insert(int64_t key);

  uint32_t Count() const { return uint32_t(myKeys.size()); }
  /// The key as it was given: a pool id keeps its value, an integer its sign.
  int64_t Key(uint32_t index) const { return int64_t(int32_t(myKeys[index])); }
  void Reserve(size_t count);
  /// Bytes held, for memory accounting.
  size_t HeldBytes() const { return myKeys.HeldBytes() + mySlots.HeldBytes(); }

private:
  static uint32_t Key32(int64_t key) { return uint32_t(uint64_t(key)); }
  static uint64_t Hash(uint32_t key) { return uint64_t(key) * 0x9E3779B97F4A7C15ull; }
  /// The slot a key starts probing at: the hash's top bits.
  size_t Position(uint64_t hash) const { return size_t(hash >> (64 - myBits)); }
  /// The hash bits kept beside an index, already in their place in the slot.
  uint32_t Tag(uint64_t hash) const { return myBits >= 32 ? 0 : uint32_t(hash >> 32) << myBits; }
  uint32_t IndexOf(uint32_t slot) const { return (myBits >= 32 ? slot : slot & ((1u << myBits) - 1)) - 1; }
  /// The slot of the key, or the empty slot where it would go.
  size_t Probe(uint32_t key) const;
  void Rehash(size_t slotCount);

  QXFlatArray<uint32_t> myKeys;
  // Tag bits | (index + 1), 0 for empty; the size is 2^myBits.
  QXFlatArray<uint32_t> mySlots;
  int myBits = 0;
};
