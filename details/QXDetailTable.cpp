#include "details/QXDetailTable.h"

#include "app/shared/QXToolsFormat.h"
#include "app/shared/QXValue.h"
#include "details/QXDetailFilter.h"
#include "model/QXCountDict.h"

#include <algorithm>
#include <cmath>

double QXDetailGroup::Fraction(const QXDetailRow &row) const {
  if (row.kind != QXDetailRow::Kind::Entry || largest <= 0 || row.value <= 0)
    return 0.0;
  return double(row.value) * 1.0 / double(largest);
}

double QXDetailGroup::LogFraction(const QXDetailRow &row) const {
  if (row.kind != QXDetailRow::Kind::Entry || largest <= 0 || row.value <= 0)
    return 0.0;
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

QXDetailGroup EntryRows(const QXCountDict &dict, const QXDetailFilter &filter) {
  QXDetailGroup group;
  if (filter.IsEmpty())
    group.rows.reserve(size_t(dict.Count()));
  for (int i = 0, n = dict.Count(); i < n; ++i) {
    if (!filter.Passes(dict, i))
      continue;
    // A count as the window reads it: truncated toward zero into the 32-bit range.
    const int32_t count = QXValue::SaturatingInt32(dict.Value(i));
    group.rows.push_back({QXDetailRow::Kind::Entry, i, count});
    group.largest = std::max(group.largest, count);
  }
  return group;
}

} // namespace

QXDetailGroup QXDetailTable::FlatRows(const QXCountDict &dict, const QXDetailFilter &filter) {
  QXDetailGroup group = EntryRows(dict, filter);
  int64_t sum = 0;
  for (const QXDetailRow &row : group.rows)
    sum += row.value;
  if (sum == 0) {
    group.rows.assign(1, QXDetailRow{QXDetailRow::Kind::Message, -1, 0});
    group.largest = 0;
  }
  return group;
}

QXDetailGroup QXDetailTable::FolderRows(const QXCountDict &dict) {
  QXDetailGroup group;
  group.rows.reserve(size_t(dict.Count()));
  for (int i = 0, n = dict.Count(); i < n; ++i)
    group.rows.push_back({QXDetailRow::Kind::Folder, i, SumOfValues(dict.InnerAt(i).get())});
  return group;
}

QXDetailGroup QXDetailTable::ChildRows(const QXCountDict &dict, int32_t folderKey, const QXDetailFilter &filter) {
  if (folderKey < 0 || folderKey >= dict.Count())
    return {};
  const QXCountDictRef &inner = dict.InnerAt(folderKey);
  if (!inner)
    return {};
  return EntryRows(*inner, filter);
}

bool QXDetailTable::IsMessageOnly(const QXDetailGroup &group) {
  return group.rows.size() == 1 && group.rows.front().kind == QXDetailRow::Kind::Message;
}
