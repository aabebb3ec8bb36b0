#pragma once

#include "app/shared/QXValue.h"

#include <unordered_map>
#include <utility>
#include <vector>

/// A dictionary from variant keys to variant values that enumerates in insertion order.
/// Shared by reference (`QXDictionaryRef`); the integer key 5 and the text key "5" differ.
class QXDictionary {
public:
  using Entry = std::pair<QXValue, QXValue>;

  /// `bins` is a capacity hint.
  explicit QXDictionary(size_t bins = 0);
  static QXDictionaryRef Create(size_t bins = 0) { return std::make_shared<QXDictionary>(bins); }

  bool HasKey(const QXValue &key) const { return myIndex.count(key) != 0; }
  /// The value under the key, nothing when it is missing.
  QXValue Value(const QXValue &key) const;
  /// The value under the key, `fallback` when it is missing.
  QXValue Lookup(const QXValue &key, const QXValue &fallback) const;
  /// Sets or replaces; a new key goes to the end of the enumeration order.
  void SetValue(const QXValue &key, const QXValue &value);
  /// Returns false when the key was missing. Later keys move up one index.
  bool Remove(const QXValue &key);
  void Clear();

  int Count() const { return int(myEntries.size()); }
  /// The key and value at an enumeration index from 0; index must be in range.
  const QXValue &Key(int index) const { return myEntries.at(size_t(index)).first; }
  const QXValue &ValueAt(int index) const { return myEntries.at(size_t(index)).second; }

  std::vector<Entry>::const_iterator begin() const { return myEntries.begin(); }
  std::vector<Entry>::const_iterator end() const { return myEntries.end(); }

  /// A shallow copy: same keys and values; objects stay shared.
  QXDictionaryRef Clone() const;

private:
  std::vector<Entry> myEntries;
  std::unordered_map<QXValue, size_t, QXValueHash> myIndex;
};
