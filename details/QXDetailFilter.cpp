#include "details/QXDetailFilter.h"

#include "model/QXCountDict.h"
#include "model/QXLatin1.h"
#include "model/QXTextSearch.h"

#include <algorithm>

QXDetailFilter::QXDetailFilter(const QString &text) : myEmpty(text.isEmpty()) {
  myMatchesNothing = std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0xFF; });
  if (!myMatchesNothing)
    myBytes = QXLatin1::FromQString(text);
}

bool QXDetailFilter::Passes(const QXCountDict &dict, int index) const {
  if (myEmpty)
    return true;
  if (myMatchesNothing)
    return false;
  std::string digits; // an integer key's text; text keys are read where they lie
  return QXTextSearch::Contains(dict.KeyAsBytes(index, digits), myBytes);
}

template <typename KeyAt>
std::vector<int32_t> QXDetailFilter::Passing(const QXCountDict &dict, size_t count, KeyAt keyAt) const {
  // Room for every key at once: room never written to costs nothing, and the list is never
  // copied while it grows.
  std::vector<int32_t> passing;
  passing.reserve(count);
  for (size_t k = 0; k < count; ++k)
    if (const int32_t key = keyAt(k); Passes(dict, key))
      passing.push_back(key);
  return passing;
}

std::vector<int32_t> QXDetailFilter::Passing(const QXCountDict &dict, std::span<const int32_t> keys) const {
  return Passing(dict, keys.size(), [keys](size_t k) { return keys[k]; });
}

std::vector<int32_t> QXDetailFilter::Passing(const QXCountDict &dict) const {
  return Passing(dict, size_t(dict.Count()), [](size_t k) { return int32_t(k); });
}
