/*
 * Implements the count dictionary. Every new key passes through Slot, which asks the key index for
 * the next index and appends a zero count or a null inner dictionary, so the index, counts and
 * inners stay parallel. Text keys are interned in the shared pool and stored as pool ids, while
 * lookups use the pool's Find and add nothing. Merging, derived copies and conversion to shared
 * values walk entries by index in insertion order.
 */
#include "model/QXCountDict.h"
#include "model/QXLatin1.h"

#include "app/shared/QXDictionary.h"

#include <cassert>
#include <charconv>

namespace {
// A lasting null that InnerAt can return by reference for one-level dictionaries, since the caller
// receives a reference rather than a copy.
const QXCountDictRef kNoInner;
} // namespace

QXCountDict::QXCountDict(KeyKind kind, Levels levels, QXStringPoolRef pool)
    : myKind(kind), myLevels(levels), myPool(std::move(pool)) {
  // Inner and SetInner intern the outer key as text, so a two-level dictionary with integer keys
  // is refused in debug builds.
  assert((levels == Levels::One || kind == KeyKind::Text) && "two-level dictionaries have text keys");
  // Integer dictionaries may keep a null pool; the text accessors below check the key kind before
  // using it.
  if (!myPool && kind == KeyKind::Text)
    myPool = QXStringPool::Create();
}

// Returns the key's slot and keeps the per-index arrays as long as the key index. Example: adding
// "a", "b", "a" gives slots 0, 1, 0 and two counts.
uint32_t QXCountDict::Slot(int64_t key) {
  const auto [index, added] = myIndex.Insert(key);
  if (added) {
    if (myLevels == Levels::One)
      myCounts.push_back(0.0);
    else
      myInners.push_back(nullptr);
  }
  return index;
}

void QXCountDict::Add(std::string_view key, double amount) {
  assert(myKind == KeyKind::Text && "text key in an integer dictionary");
  Add(myPool->Intern(key), amount);
}

int QXCountDict::IndexOf(QXStringId pooledKey) {
  assert(myKind == KeyKind::Text && myLevels == Levels::One && "Add on a two-level or integer dictionary");
  return int(Slot(pooledKey.value));
}

int QXCountDict::IndexOf(int32_t key) {
  assert(myKind == KeyKind::Integer && myLevels == Levels::One && "integer key in a text dictionary");
  return int(Slot(key));
}

void QXCountDict::Add(int32_t key, double amount) {
  assert(myKind == KeyKind::Integer && myLevels == Levels::One && "integer key in a text dictionary");
  myCounts[Slot(key)] += amount;
}

QXCountDict &QXCountDict::Inner(std::string_view key) {
  return Inner(myPool->Intern(key));
}

// Inner dictionaries are made on first use and share this pool, so their key ids and the outer
// ones refer to the same texts.
QXCountDict &QXCountDict::Inner(QXStringId pooledKey) {
  assert(myLevels == Levels::Two && "Inner on a one-level dictionary");
  QXCountDictRef &inner = myInners[Slot(pooledKey.value)];
  if (!inner)
    inner = Create(KeyKind::Text, Levels::One, myPool);
  return *inner;
}

void QXCountDict::SetInner(std::string_view key, QXCountDictRef inner) {
  assert(myLevels == Levels::Two && "SetInner on a one-level dictionary");
  // The new inner dictionary replaces the old one without merging counts; a new key is first
  // appended with a null inner.
  myInners[Slot(myPool->Intern(key).value)] = std::move(inner);
}

void QXCountDict::MergeFrom(const QXCountDict &other) {
  assert(other.myKind == myKind && other.myLevels == myLevels && "merging unlike dictionaries");
  // Text keys are read back as bytes and interned again, so merging also works between
  // dictionaries with different pools. A null inner adds no key here.
  for (int i = 0, n = other.Count(); i < n; ++i) {
    if (myLevels == Levels::Two) {
      if (const QXCountDictRef &inner = other.InnerAt(i))
        Inner(other.KeyBytes(i)).MergeFrom(*inner);
    } else if (myKind == KeyKind::Integer) {
      Add(other.IntKey(i), other.Value(i));
    } else {
      Add(other.KeyBytes(i), other.Value(i));
    }
  }
}

std::optional<int> QXCountDict::Find(std::string_view key) const {
  if (myKind != KeyKind::Text)
    return std::nullopt;
  // A text that was never interned cannot be a key. The pool's Find adds nothing, which keeps this
  // lookup free of allocations.
  const std::optional<QXStringId> id = myPool->Find(key);
  if (!id)
    return std::nullopt;
  const std::optional<uint32_t> index = myIndex.Find(id->value);
  if (!index)
    return std::nullopt;
  return int(*index);
}

// The id must belong to this dictionary's pool, or it may stand for a different text.
std::optional<int> QXCountDict::Find(QXStringId pooledKey) const {
  if (myKind != KeyKind::Text)
    return std::nullopt;
  const std::optional<uint32_t> index = myIndex.Find(pooledKey.value);
  if (!index)
    return std::nullopt;
  return int(*index);
}

std::optional<int> QXCountDict::Find(int32_t key) const {
  if (myKind != KeyKind::Integer)
    return std::nullopt;
  const std::optional<uint32_t> index = myIndex.Find(key);
  if (!index)
    return std::nullopt;
  return int(*index);
}

std::string_view QXCountDict::KeyBytes(int index) const {
  if (myKind != KeyKind::Text)
    return {};
  return myPool->View(KeyId(index));
}

int32_t QXCountDict::IntKey(int index) const {
  if (myKind != KeyKind::Integer)
    return 0;
  // The index stores keys as int64, so this narrows them back to the int32 values that were
  // counted.
  return int32_t(myIndex.Key(uint32_t(index)));
}

QString QXCountDict::KeyText(int index) const {
  if (myKind == KeyKind::Integer)
    return QString::number(IntKey(index));
  return QXLatin1::ToQString(KeyBytes(index));
}

QXValue QXCountDict::KeyValue(int index) const {
  if (myKind == KeyKind::Integer)
    return QXValue(int(IntKey(index)));
  return QXValue(KeyText(index));
}

std::string_view QXCountDict::KeyAsBytes(int index, std::string &buffer) const {
  if (myKind == KeyKind::Text)
    return KeyBytes(index);
  // The longest int32 in decimal, "-2147483648", has 11 characters, so 16 is enough.
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, IntKey(index)).ptr;
  buffer.assign(digits, end);
  return buffer;
}

double QXCountDict::Value(int index) const {
  if (myLevels == Levels::One)
    return myCounts[size_t(index)];
  const QXCountDictRef &inner = myInners[size_t(index)];
  // A key whose inner dictionary was stored as null counts 0.
  return inner ? inner->Total() : 0.0;
}

double QXCountDict::CountOf(std::string_view key) const {
  const std::optional<int> index = Find(key);
  return index ? Value(*index) : 0.0;
}

double QXCountDict::CountOf(int32_t key) const {
  const std::optional<int> index = Find(key);
  return index ? Value(*index) : 0.0;
}

const QXCountDictRef &QXCountDict::InnerAt(int index) const {
  if (myLevels == Levels::One)
    return kNoInner;
  return myInners[size_t(index)];
}

QXCountDictRef QXCountDict::InnerFor(std::string_view key) const {
  const std::optional<int> index = Find(key);
  return index ? InnerAt(*index) : nullptr;
}

double QXCountDict::Total() const {
  double sum = 0.0;
  for (int i = 0, n = Count(); i < n; ++i)
    sum += Value(i);
  return sum;
}

QXCountDictRef QXCountDict::SingleLevel() const {
  auto single = Create(myKind, Levels::One, myPool);
  // Copying the index keeps the same indexes and pool ids, which stay valid because the copy
  // shares the pool.
  single->myIndex = myIndex;
  single->myCounts.reserve(myIndex.Count());
  for (int i = 0, n = Count(); i < n; ++i)
    single->myCounts.push_back(Value(i));
  return single;
}

QXCountDictRef QXCountDict::Clone() const {
  auto copy = Create(myKind, myLevels, myPool);
  copy->myIndex = myIndex;
  copy->myCounts = myCounts;
  // Only the pointers are copied, so counting into an inner dictionary of either copy changes
  // both.
  copy->myInners = myInners;
  return copy;
}

void QXCountDict::AppendEntryFrom(const QXCountDict &from, int index) {
  assert(from.myKind == myKind && from.myLevels == myLevels && "copying between unlike dictionaries");
  int64_t key = from.myIndex.Key(uint32_t(index));
  // An id from another pool would name the wrong text, so the key's bytes are interned here.
  // Integer keys are copied unchanged.
  if (myKind == KeyKind::Text && from.myPool != myPool)
    key = myPool->Intern(from.KeyBytes(index)).value;
  // A key that is already present keeps its place, and its count or inner dictionary is
  // overwritten, not added.
  const uint32_t slot = Slot(key);
  if (myLevels == Levels::One)
    myCounts[slot] = from.myCounts[size_t(index)];
  else
    myInners[slot] = from.myInners[size_t(index)];
}

size_t QXCountDict::HeldBytes() const {
  // An inner dictionary shared by several holders is counted once by each of them.
  size_t bytes =
      sizeof(QXCountDict) + myIndex.HeldBytes() + myCounts.HeldBytes() + myInners.capacity() * sizeof(QXCountDictRef);
  for (const QXCountDictRef &inner : myInners)
    if (inner)
      bytes += inner->HeldBytes();
  return bytes;
}

QXDictionaryRef QXCountDict::ToDictionary() const {
  auto dict = QXDictionary::Create(size_t(Count()));
  for (int i = 0, n = Count(); i < n; ++i) {
    if (myLevels == Levels::Two) {
      const QXCountDictRef &inner = myInners[size_t(i)];
      // A null inner becomes an empty nested dictionary, so every key of a two-level dictionary
      // maps to a dictionary.
      dict->SetValue(KeyValue(i), inner ? QXValue(inner->ToDictionary()) : QXValue(QXDictionary::Create()));
    } else {
      dict->SetValue(KeyValue(i), QXValue(myCounts[size_t(i)]));
    }
  }
  return dict;
}
