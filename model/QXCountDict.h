#pragma once

#include "app/shared/QXValue.h"
#include "model/QXFlatArray.h"
#include "model/QXKeyIndex.h"
#include "model/QXStringPool.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QXCountDict;
using QXCountDictRef = std::shared_ptr<QXCountDict>;

/// A count dictionary: keys (byte texts interned in a shared string pool, or 32-bit integers)
/// in insertion order, each with a count held as a double. A two-level dictionary holds an
/// inner one-level text dictionary per outer text key instead of a count; its value at a key
/// is the sum of the inner counts (the single-level view).
/// Enumerate by index 0 .. Count() - 1 in insertion order. Lookups never allocate.
class QXCountDict {
public:
  enum class KeyKind { Text, Integer };
  enum class Levels { One, Two };

  /// Text dictionaries intern their keys in `pool`; a new pool is made when none is given.
  QXCountDict(KeyKind kind, Levels levels, QXStringPoolRef pool);
  static QXCountDictRef Create(KeyKind kind = KeyKind::Text, Levels levels = Levels::One,
                               QXStringPoolRef pool = nullptr) {
    return std::make_shared<QXCountDict>(kind, levels, std::move(pool));
  }
  /// An empty dictionary of the same kind and levels sharing this one's pool.
  QXCountDictRef CreateEmptyLike() const { return Create(myKind, myLevels, myPool); }

  KeyKind GetKeyKind() const { return myKind; }
  bool IsTwoLevel() const { return myLevels == Levels::Two; }
  const QXStringPoolRef &Pool() const { return myPool; }

  // ---- Counting (one-level dictionaries) ----
  /// Adds `amount` under the key; a new key goes to the end with `amount`.
  void Add(std::string_view key, double amount = 1.0);
  /// `pooledKey` must come from this dictionary's pool.
  void Add(QXStringId pooledKey, double amount = 1.0) { AddAt(IndexOf(pooledKey), amount); }
  void Add(int32_t key, double amount = 1.0);
  /// The index of a pooled key, added at the end with a count of 0 when new. Indexes never
  /// change, so a caller may keep one and count with `AddAt`.
  int IndexOf(QXStringId pooledKey);
  /// The same for an integer key.
  int IndexOf(int32_t key);
  /// Adds `amount` to the count at an index (one-level dictionaries).
  void AddAt(int index, double amount = 1.0) { myCounts[size_t(index)] += amount; }

  // ---- Two-level dictionaries ----
  /// The inner dictionary under the outer key, created empty (sharing the pool) on first use.
  QXCountDict &Inner(std::string_view key);
  QXCountDict &Inner(QXStringId pooledKey);
  /// Stores `inner` under the key, replacing what was there (the key keeps its place).
  void SetInner(std::string_view key, QXCountDictRef inner);
  /// Adds every count of `other` (same levels) into this dictionary, inner ones included.
  void MergeFrom(const QXCountDict &other);

  // ---- Reading ----
  int Count() const { return int(myIndex.Count()); }
  bool IsEmpty() const { return myIndex.Count() == 0; }
  /// The index of a key, or none. Never allocates.
  std::optional<int> Find(std::string_view key) const;
  std::optional<int> Find(int32_t key) const;
  /// The index of a key of this dictionary's pool, or none. Never allocates.
  std::optional<int> Find(QXStringId pooledKey) const;
  bool HasKey(std::string_view key) const { return Find(key).has_value(); }
  bool HasKey(int32_t key) const { return Find(key).has_value(); }

  /// The pooled text of a text key (empty for an integer dictionary).
  std::string_view KeyBytes(int index) const;
  QXStringId KeyId(int index) const { return QXStringId{uint32_t(myIndex.Key(uint32_t(index)))}; }
  /// The integer key (0 for a text dictionary).
  int32_t IntKey(int index) const;
  /// The key as windows show it: a text key decoded as ISO Latin-1, an integer in decimal.
  QString KeyText(int index) const;
  /// The key as a value: a Latin-1 text or an integer.
  QXValue KeyValue(int index) const;
  /// The key's bytes, or the integer's decimal digits written into `buffer`.
  std::string_view KeyAsBytes(int index, std::string &buffer) const;

  /// The count at an index; for a two-level dictionary the sum of the inner counts.
  double Value(int index) const;
  /// The count under a key; 0 when the key is missing.
  double CountOf(std::string_view key) const;
  double CountOf(int32_t key) const;
  /// The inner dictionary at an index (two-level only, else null).
  const QXCountDictRef &InnerAt(int index) const;
  /// The inner dictionary under a key, or null.
  QXCountDictRef InnerFor(std::string_view key) const;
  /// The sum of all counts.
  double Total() const;

  // ---- Derived copies ----
  /// The single-level view: a two-level dictionary with each inner dictionary replaced by
  /// the sum of its counts; a copy for a one-level one.
  QXCountDictRef SingleLevel() const;
  /// A copy with the same keys; inner dictionaries stay shared.
  QXCountDictRef Clone() const;
  /// Appends the entry at `index` of `from` (same key kind, same pool) to this dictionary;
  /// used by filters that keep the given values and share the inner dictionaries.
  void AppendEntryFrom(const QXCountDict &from, int index);
  /// Bytes held by the dictionary's own tables (not the pool's texts; inner dictionaries
  /// included), for memory accounting.
  size_t HeldBytes() const;
  /// The dictionary as shared values: Latin-1 text or integer keys, double counts, inner
  /// dictionaries as nested dictionaries.
  QXDictionaryRef ToDictionary() const;

private:
  uint32_t Slot(int64_t key);

  KeyKind myKind;
  Levels myLevels;
  QXStringPoolRef myPool;
  QXKeyIndex myIndex;                   // keys: integer, or string id in myPool
  QXFlatArray<double> myCounts;         // one-level
  std::vector<QXCountDictRef> myInners; // two-level
};
