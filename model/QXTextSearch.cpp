#include "model/QXTextSearch.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The search starts at the first place of `part`'s first byte (found by memchr). From there the
// candidates are the places where both the first and the last byte of `part` stand (sixteen
// places compared at once where the processor can), and only they have the bytes between
// compared: a filter's first byte, such as the "/" of a path, may stand at many places of a key.
bool QXTextSearch::Contains(std::string_view text, std::string_view part) {
  const size_t n = part.size();
  if (n == 0)
    return true;
  if (text.size() < n)
    return false;
  if (n == 1) // the first character typed into a filter
    return std::memchr(text.data(), part.front(), text.size()) != nullptr;
  const char first = part.front();
  const char last = part.back();
  const char *const inner = part.data() + 1;
  const size_t innerSize = n - 2;
  const char *const end = text.data() + (text.size() - n) + 1; // one past the last place
  // Most parts begin with a byte that most texts hold once or not at all (".php" in a path).
  const char *p = static_cast<const char *>(std::memchr(text.data(), first, size_t(end - text.data())));
  if (!p)
    return false;
#if defined(__SSE2__)
  if (end - text.data() >= 16) {
    const __m128i firsts = _mm_set1_epi8(first);
    const __m128i lasts = _mm_set1_epi8(last);
    // The sixteen places from `at`; both loads stay within the text while
    // text.data() <= at and at + 16 <= end.
    const auto block = [&](const char *at) {
      const __m128i atFirst = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
      const __m128i atLast = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at + n - 1));
      unsigned mask = unsigned(
          _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(atFirst, firsts), _mm_cmpeq_epi8(atLast, lasts))));
      for (; mask != 0; mask &= mask - 1)
        if (std::memcmp(at + __builtin_ctz(mask) + 1, inner, innerSize) == 0)
          return true;
      return false;
    };
    for (; end - p >= 16; p += 16)
      if (block(p))
        return true;
    // The last places in one more block, overlapping places already seen (or places before
    // the first byte's first place, which cannot match).
    return p != end && block(end - 16);
  }
#endif
  for (; p != end; ++p)
    if (p[0] == first && p[n - 1] == last && std::memcmp(p + 1, inner, innerSize) == 0)
      return true;
  return false;
}
