#pragma once

#include "model/QXFlatArray.h"
#include "model/QXStringId.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class QXStringPool;
using QXStringPoolRef = std::shared_ptr<QXStringPool>;

/// Interns byte texts: every distinct text is copied once into the pool's own storage and
/// keeps its address (and its id) for the pool's life. Looking up a text never allocates.
/// Not thread-safe: a pool is used by one thread at a time.
///
/// A text costs its bytes, a length byte or two in front of them, an 8-byte pointer to them and
/// a 4-byte slot in an open-addressing table filled to at most three quarters. A table of 2^b
/// slots needs b bits for an id; the slot's other bits hold bits of the text's hash, which
/// spare a visit to the text on most mismatches. The table grows by rehashing the texts, which
/// lie in id order in the storage, so no second table is held while it grows. The storage
/// chunks double from 4 KiB to 256 KiB, so a pool of a few texts holds little.
class QXStringPool {
public:
  /// `bins` is a capacity hint for the number of distinct texts.
  explicit QXStringPool(size_t bins = 0);
  QXStringPool(const QXStringPool &) = delete;
  QXStringPool &operator=(const QXStringPool &) = delete;
  static QXStringPoolRef Create(size_t bins = 0) { return std::make_shared<QXStringPool>(bins); }

  /// The id of the text, adding a copy of it on first use.
  QXStringId Intern(std::string_view text) { return Intern(text, Hash(text)); }
  /// The same with the text's `Hash`, when the caller has it already.
  QXStringId Intern(std::string_view text, uint64_t hash);
  /// The id of the text when it is in the pool; never adds or allocates.
  std::optional<QXStringId> Find(std::string_view text) const;
  /// The pooled text of an id from this pool; the view stays valid for the pool's life.
  std::string_view View(QXStringId id) const { return Record(myRecords[id.value]); }
  /// The pooled text equal to `text`: the same address for every equal text.
  std::string_view GetUniqueString(std::string_view text) { return View(Intern(text)); }

  size_t Count() const { return myRecords.size(); }
  /// Bytes held for texts (not counting the tables).
  size_t StorageBytes() const { return myStorageBytes; }
  /// Bytes held in all: storage chunks, the id table and the hash slots.
  size_t MemoryBytes() const { return myChunkBytes + myRecords.HeldBytes() + mySlots.HeldBytes(); }
  /// What `MemoryBytes` grows by when a text of `length` bytes that the pool does not hold is
  /// added.
  size_t GrowthOfAdding(size_t length) const;

  /// The hash of a text as the pool computes it.
  static uint64_t Hash(std::string_view text);

private:
  /// The text of a record: its length (7 bits a byte, low bits first), then its bytes.
  static std::string_view Record(const unsigned char *record) {
    size_t length = 0;
    for (int shift = 0;; shift += 7) {
      const unsigned char b = *record++;
      length |= size_t(b & 0x7f) << shift;
      if (b < 0x80)
        break;
    }
    return {reinterpret_cast<const char *>(record), length};
  }
  const unsigned char *Store(std::string_view text);
  /// The size of the storage chunk a record of `need` bytes would get when the current one
  /// has no room for it.
  size_t NewChunkSize(size_t need) const;
  /// Whether `records` texts fill the slots beyond three quarters, so that the table doubles.
  bool Crowded(size_t records) const { return records * 4 > mySlots.size() * 3; }
  /// The slot of the text with this hash, or the empty slot where it would go.
  size_t Probe(std::string_view text, uint64_t hash) const;
  size_t Position(uint64_t hash) const { return size_t(hash >> (64 - myBits)); }
  /// The hash bits kept beside an id, already in their place in the slot.
  uint32_t Tag(uint64_t hash) const { return myBits >= 32 ? 0 : uint32_t(hash >> 32) << myBits; }
  uint32_t IdMask() const { return myBits >= 32 ? UINT32_MAX : (1u << myBits) - 1; }
  void Rehash(size_t slotCount);

  QXFlatArray<const unsigned char *> myRecords; // by id
  QXFlatArray<uint32_t> mySlots;                // tag bits | (id + 1), 0 for empty; 2^myBits of them
  int myBits = 0;
  std::vector<std::unique_ptr<unsigned char[]>> myChunks;
  size_t myChunkBytes = 0;
  unsigned char *myFree = nullptr;
  size_t myFreeLeft = 0;
  static constexpr size_t kFirstChunkSize = 4 * 1024;
  size_t myNextChunkSize = kFirstChunkSize;
  size_t myStorageBytes = 0;
};
