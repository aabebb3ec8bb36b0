#pragma once

#include "model/QXCountDict.h"

#include <cstdint>

/// The dictionary operations behind a chart: the two-level test, sums and the words of search
/// queries. Counts and sums are 64-bit.
namespace QXChartFeed {

/// A count as a whole number: truncated toward zero, saturated at the 64-bit limits; NaN is 0.
int64_t WholeCount(double count);

/// True when the dictionary exists, has keys and holds an inner dictionary under its first key.
bool IsDDict(const QXCountDict *dict);

/// The sum of the dictionary's counts, each taken as a whole number; 0 when empty.
int64_t SumOfValues(const QXCountDict &dict);

/// The words of search queries: each query cut at single blanks, each word trimmed of white
/// space, empty words left out; a word's count is the sum of the counts of the queries holding
/// it, once per occurrence. Words keep the order in which they first occur.
QXCountDictRef ConvertSingleWordDict(const QXCountDict &queries);

} // namespace QXChartFeed
