/*
 * Keeps entries in a vector for insertion order and a hash map from each key to its vector index
 * for lookup. Every change updates both, so each index in the map points at the entry holding that
 * key.
 */
#include "app/shared/QXDictionary.h"

QXDictionary::QXDictionary(size_t bins) {
  if (bins) {
    myEntries.reserve(bins);
    myIndex.reserve(bins);
  }
}

QXValue QXDictionary::Value(const QXValue &key) const {
  auto it = myIndex.find(key);
  return it == myIndex.end() ? QXValue() : myEntries[it->second].second;
}

QXValue QXDictionary::Lookup(const QXValue &key, const QXValue &fallback) const {
  auto it = myIndex.find(key);
  return it == myIndex.end() ? fallback : myEntries[it->second].second;
}

void QXDictionary::SetValue(const QXValue &key, const QXValue &value) {
  // The index offered is the vector size before the append, which is exactly where a new entry
  // lands.
  auto [it, inserted] = myIndex.try_emplace(key, myEntries.size());
  if (inserted)
    myEntries.emplace_back(key, value);
  else
    myEntries[it->second].second = value;
}

bool QXDictionary::Remove(const QXValue &key) {
  auto it = myIndex.find(key);
  if (it == myIndex.end())
    return false;
  const size_t at = it->second;
  myIndex.erase(it);
  myEntries.erase(myEntries.begin() + ptrdiff_t(at));
  // Removal is linear: every later entry moves up one, so its index is rewritten; removing index 1
  // of 4 moves the last two entries to 1 and 2.
  for (size_t i = at; i < myEntries.size(); ++i)
    myIndex[myEntries[i].first] = i;
  return true;
}

void QXDictionary::Clear() {
  myEntries.clear();
  myIndex.clear();
}

// Both the entries and the index are copied, so the copy stays consistent without rebuilding the
// map.
QXDictionaryRef QXDictionary::Clone() const {
  auto copy = Create(myEntries.size());
  copy->myEntries = myEntries;
  copy->myIndex = myIndex;
  return copy;
}
