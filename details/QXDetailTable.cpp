/*
 * Builds the details list's row groups from a count dictionary and reads rows back out of them. A
 * group stores only key indices, plus precomputed sums for folders. Row fetches entry counts from
 * the dictionary again, so a group must be read with the dictionary it was built from. FlatRows
 * and ChildRows pass the filter's keys through EntryRows, which finds the largest count for the
 * bars. For flat lists, EntryRows also turns an all-zero result into the message row.
 */
#include "details/QXDetailTable.h"

#include "app/shared/QXToolsFormat.h"
#include "app/shared/QXValue.h"
#include "details/QXDetailFilter.h"
#include "model/QXCountDict.h"

#include <algorithm>
#include <cmath>

namespace {

// A count as the window reads it: truncated toward zero into the 32-bit range.
int32_t EntryCount(const QXCountDict &dict, int key) {
  return QXValue::SaturatingInt32(dict.Value(key));
}

} // namespace

QXDetailRow QXDetailGroup::Row(size_t row, const QXCountDict *dict) const {
  switch (kind) {
  case QXDetailRow::Kind::Entry:
    // A null dictionary gives an entry a count of 0 rather than failing.
    return {kind, keys[row], dict ? EntryCount(*dict, keys[row]) : 0};
  case QXDetailRow::Kind::Folder:
    return {kind, keys[row], sums[row]};
  case QXDetailRow::Kind::Message:
    return {kind, -1, 0};
  }
  return {};
}

// rowOfPlace must hold one valid row index per key; sums are permuted the same way, so each folder
// keeps its own sum.
void QXDetailGroup::Reorder(const std::vector<int> &rowOfPlace) {
  if (kind == QXDetailRow::Kind::Message)
    return;
  std::vector<int32_t> newKeys(keys.size());
  for (size_t p = 0; p < rowOfPlace.size(); ++p)
    newKeys[p] = keys[size_t(rowOfPlace[p])];
  keys = std::move(newKeys);
  if (sums.empty())
    return;
  std::vector<int64_t> newSums(sums.size());
  for (size_t p = 0; p < rowOfPlace.size(); ++p)
    newSums[p] = sums[size_t(rowOfPlace[p])];
  sums = std::move(newSums);
}

double QXDetailGroup::Fraction(const QXDetailRow &row) const {
  if (row.kind != QXDetailRow::Kind::Entry || largest <= 0 || row.value <= 0)
    return 0.0;
  // Example: a count of 50 against a largest of 200 gives 0.25.
  return double(row.value) * 1.0 / double(largest);
}

double QXDetailGroup::LogFraction(const QXDetailRow &row) const {
  if (row.kind != QXDetailRow::Kind::Entry || largest <= 0 || row.value <= 0)
    return 0.0;
  // A count of 50 against a largest of 200 gives ln 51 / ln 201, about 0.74, so small counts get
  // longer bars than with Fraction.
  return std::log1p(double(row.value)) / std::log1p(double(largest));
}

bool QXDetailTable::IsDDict(const QXCountDict *dict) {
  return dict && dict->IsTwoLevel() && dict->Count() > 0;
}

int64_t QXDetailTable::SumOfValues(const QXCountDict *dict) {
  if (!dict)
    return 0;
  int64_t sum = 0;
  for (int i = 0, n = dict->Count(); i < n; ++i)
    sum += QXValue::SaturatingInt32(dict->Value(i));
  return sum;
}

QString QXDetailTable::EntryHitsText(int64_t count) {
  return QXTools::Format(double(count), QStringLiteral("###########"));
}

QString QXDetailTable::FolderHitsText(int64_t sum) {
  return QStringLiteral(" SUM = ") + QString::number(sum);
}

double QXDetailTable::HitsValue(const QXDetailRow &row) {
  return row.kind == QXDetailRow::Kind::Entry ? double(row.value) : 0.0;
}

namespace {

// The entry rows of `keys`, the keys that passed; with `messageWhenEmpty`, the message row alone
// when their counts sum to 0.
QXDetailGroup EntryRows(const QXCountDict &dict, std::vector<int32_t> keys, bool messageWhenEmpty) {
  QXDetailGroup group;
  group.keys = std::move(keys);
  int64_t sum = 0;
  for (const int32_t key : group.keys) {
    const int32_t count = EntryCount(dict, key);
    group.largest = std::max(group.largest, count);
    sum += count;
  }
  // An empty key list also sums to 0, so a filter that matches nothing shows the message row; the
  // reset also clears largest.
  if (messageWhenEmpty && sum == 0) {
    group = QXDetailGroup();
    group.kind = QXDetailRow::Kind::Message;
  }
  return group;
}

} // namespace

QXDetailGroup QXDetailTable::FlatRows(const QXCountDict &dict, const QXDetailFilter &filter) {
  return EntryRows(dict, filter.Passing(dict), /*messageWhenEmpty=*/true);
}

std::optional<QXDetailGroup> QXDetailTable::FlatRows(const QXCountDict &dict, const QXDetailFilter &filter,
                                                     const QXDetailGroup &wider) {
  // A message-only wider group has no keys to test, so nothing new is returned.
  if (IsMessageOnly(wider))
    return std::nullopt;
  std::vector<int32_t> keys = filter.Passing(dict, wider.keys);
  // Every wider key passed, so the result would equal wider.
  if (keys.size() == wider.keys.size())
    return std::nullopt;
  return EntryRows(dict, std::move(keys), /*messageWhenEmpty=*/true);
}

QXDetailGroup QXDetailTable::FolderRows(const QXCountDict &dict) {
  QXDetailGroup group;
  group.kind = QXDetailRow::Kind::Folder;
  group.keys.reserve(size_t(dict.Count()));
  group.sums.reserve(size_t(dict.Count()));
  for (int i = 0, n = dict.Count(); i < n; ++i) {
    group.keys.push_back(i);
    // Folder i's sum covers its inner dictionary; a null inner dictionary sums to 0.
    group.sums.push_back(SumOfValues(dict.InnerAt(i).get()));
  }
  return group;
}

QXDetailGroup QXDetailTable::ChildRows(const QXCountDict &dict, int32_t folderKey, const QXDetailFilter &filter) {
  // An out-of-range key or a missing inner dictionary gives an empty Entry group, not the message
  // row.
  if (folderKey < 0 || folderKey >= dict.Count())
    return {};
  const QXCountDictRef &inner = dict.InnerAt(folderKey);
  if (!inner)
    return {};
  return EntryRows(*inner, filter.Passing(*inner), /*messageWhenEmpty=*/false);
}

bool QXDetailTable::IsMessageOnly(const QXDetailGroup &group) {
  return group.kind == QXDetailRow::Kind::Message;
}
