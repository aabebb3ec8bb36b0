/*
 * Turns raw dictionary counts into 64-bit whole numbers and builds chart inputs from them.
 * WholeCount is the conversion every other function here uses before summing or re-adding counts.
 * SumOfValues totals a dictionary with saturation, and ConvertSingleWordDict splits queries into
 * word entries using the local Trim.
 */
#include "results/QXChartFeed.h"

#include <cmath>
#include <limits>

namespace QXChartFeed {

// Examples: 2.9 gives 2 and -2.9 gives -2. Without the range checks, converting a double outside
// int64_t would be undefined behaviour.
int64_t WholeCount(double count) {
  if (std::isnan(count))
    return 0;
  // 2^63 is exactly representable; anything at or above it saturates.
  constexpr double kLimit = 9223372036854775808.0;
  if (count >= kLimit)
    return std::numeric_limits<int64_t>::max();
  if (count <= -kLimit)
    return std::numeric_limits<int64_t>::min();
  return int64_t(count);
}

// Only the first key's inner dictionary is tested; the other keys are not looked at.
bool IsDDict(const QXCountDict *dict) {
  return dict && dict->IsTwoLevel() && dict->Count() > 0 && dict->InnerAt(0) != nullptr;
}

int64_t SumOfValues(const QXCountDict &dict) {
  int64_t sum = 0;
  for (int i = 0; i < dict.Count(); ++i) {
    // On overflow the loop stops and the sum saturates toward the sign of the value that
    // overflowed it; the remaining counts are skipped.
    const int64_t value = WholeCount(dict.Value(i));
    // Saturate rather than wrap; no run counts that many hits.
    if (__builtin_add_overflow(sum, value, &sum))
      return value > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  }
  return sum;
}

namespace {

bool IsTrimmedSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Only ASCII white space is stripped.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsTrimmedSpace(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && IsTrimmedSpace(text.back()))
    text.remove_suffix(1);
  return text;
}

} // namespace

QXCountDictRef ConvertSingleWordDict(const QXCountDict &queries) {
  auto words = QXCountDict::Create(QXCountDict::KeyKind::Text, QXCountDict::Levels::One);
  std::string buffer;
  for (int i = 0; i < queries.Count(); ++i) {
    const double count = double(WholeCount(queries.Value(i)));
    std::string_view rest = queries.KeyAsBytes(i, buffer);
    while (true) {
      // Only ' ' cuts words; a tab inside a query stays inside the word. For "red  car" with count
      // 3, "red" is added, the empty piece between the two blanks is skipped, then "car" is added
      // with 3.
      const size_t blank = rest.find(' ');
      const std::string_view word = Trim(rest.substr(0, blank));
      if (!word.empty())
        words->Add(word, count);
      if (blank == std::string_view::npos)
        break;
      rest.remove_prefix(blank + 1);
    }
  }
  return words;
}

} // namespace QXChartFeed
