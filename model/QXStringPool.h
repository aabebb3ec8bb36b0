#pragma once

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
class QXStringPool {
public:
  /// `bins` is a capacity hint for the number of distinct texts.
  explicit QXStringPool(size_t bins = 0);
  QXStringPool(const QXStringPool &) = delete;
  QXStringPool &operator=(const QXStringPool &) = delete;
  static QXStringPoolRef Create(size_t bins = 0) { return std::make_shared<QXStringPool>(bins); }

  /// The id of the text, adding a copy of it on first use.
  QXStringId Intern(std::string_view text);
  /// The id of the text when it is in the pool; never adds or allocates.
  std::optional<QXStringId> Find(std::string_view text) const;
  /// The pooled text of an id from this pool; the view stays valid for the pool's life.
  std::string_view View(QXStringId id) const { return myViews[id.value]; }
  /// The pooled text equal to `text`: the same address for every equal text.
  std::string_view GetUniqueString(std::string_view text) { return View(Intern(text)); }

  size_t Count() const { return myViews.size(); }
  /// Bytes held for texts (not counting the tables).
  size_t StorageBytes() const { return myStorageBytes; }

private:
  std::string_view Store(std::string_view text);
  void Grow();

  std::vector<std::string_view> myViews; // by id
  // Open addressing: hash << 32 | (id + 1), 0 for empty. The hash beside the id spares a
  // visit to the text on most mismatches.
  std::vector<uint64_t> mySlots;
  std::vector<std::unique_ptr<char[]>> myChunks;
  char *myFree = nullptr;
  size_t myFreeLeft = 0;
  size_t myStorageBytes = 0;
};
