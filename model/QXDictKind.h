#pragma once

#include "model/QXCountDict.h"

#include <array>
#include <cstdint>
#include <span>

/// One kind of count dictionary of an analysis result: the number the engine counts under, a
/// name for people, one or two levels, and its keys: those it is made with and counted under,
/// and those of a finished result. The time kinds are counted under numbers and relabelled
/// with texts ("Monday", "03:00 - 03:59") when the run ends. `All()` is the one list of kinds;
/// a result holds one dictionary per row, made with the row's levels and keys.
struct QXDictKind {
  /// Kind numbers.
  enum Id : int32_t {
    kBrowsers = 1,
    kHTTPResults = 2,
    kLocations = 3,
    kReferrers = 4,
    kRequestedURLs = 5,
    kSearchStrings = 6,
    kSites = 7,
    kDayOfWeek = 8,   // counted under 1 (Sunday) .. 7; finished: "Sunday" .. "Saturday"
    kHour = 9,        // counted under 0 .. 23; finished: "00:00 - 00:59" .. "23:00 - 23:59"
    kSpecial = 10,    // outer: section names
    kWeekOfYear = 11, // counted under QXAnalysisResult::WeekKey; finished: "2026 - 05"
    kMonth = 12,      // counted under QXAnalysisResult::MonthKey; finished: "2026 - 03"
    kVisitors = 13,
    kIP2Location = 14,
    kCrawlerVisitors = 20,
  };

  Id id;
  const char *name;
  QXCountDict::Levels levels;
  /// The keys the dictionary is made with and counted under.
  QXCountDict::KeyKind keys;
  /// The keys of the dictionary a finished run leaves in its result.
  QXCountDict::KeyKind keysAfterRun;

  /// Every kind, by increasing number.
  static constexpr std::span<const QXDictKind> All();
  /// The place of a kind number in `All()`; -1 for any other number.
  static constexpr int IndexOf(int32_t id);
  /// The place of a kind in `All()`, at compile time; a kind without a row does not compile.
  static consteval size_t PlaceOf(Id id);
};

namespace QXDictKindTable {
using enum QXDictKind::Id;
using enum QXCountDict::Levels;
using enum QXCountDict::KeyKind;

/// A new kind is its number in `QXDictKind::Id` and its row here; a result then holds its
/// dictionary, the counting operations fill it and `GetDict` finds it.
inline constexpr QXDictKind kRows[] = {
    {kBrowsers, "browsers", One, Text, Text},
    {kHTTPResults, "result codes", Two, Text, Text},
    {kLocations, "locations", Two, Text, Text},
    {kReferrers, "referrers", One, Text, Text},
    {kRequestedURLs, "requested URLs", One, Text, Text},
    {kSearchStrings, "search strings", One, Text, Text},
    {kSites, "sites", One, Text, Text},
    {kDayOfWeek, "days of the week", One, Integer, Text},
    {kHour, "hours", One, Integer, Text},
    {kSpecial, "special reports", Two, Text, Text},
    {kWeekOfYear, "weeks", One, Integer, Text},
    {kMonth, "months", One, Integer, Text},
    {kVisitors, "visitors", One, Text, Text},
    {kIP2Location, "address locations", One, Text, Text},
    {kCrawlerVisitors, "crawler visits", One, Text, Text},
};

constexpr bool IsSound() {
  if (std::size(kRows) > 127) // places are held as int8_t
    return false;
  for (size_t i = 0; i < std::size(kRows); ++i) {
    if (kRows[i].id < 0 || (i > 0 && kRows[i].id <= kRows[i - 1].id))
      return false;
    if (kRows[i].levels == Two && kRows[i].keys != Text)
      return false;
  }
  return true;
}
static_assert(IsSound(), "kinds are listed by increasing number, at most 127; two-level kinds have text keys");

/// The place in `kRows` of every number up to the highest kind number, -1 where none.
inline constexpr auto kIndexOfId = [] {
  std::array<int8_t, size_t(std::end(kRows)[-1].id) + 1> index{};
  index.fill(-1);
  for (size_t i = 0; i < std::size(kRows); ++i)
    index[size_t(kRows[i].id)] = int8_t(i);
  return index;
}();
} // namespace QXDictKindTable

constexpr std::span<const QXDictKind> QXDictKind::All() {
  return QXDictKindTable::kRows;
}

constexpr int QXDictKind::IndexOf(int32_t id) {
  using QXDictKindTable::kIndexOfId;
  return id >= 0 && size_t(id) < kIndexOfId.size() ? kIndexOfId[size_t(id)] : -1;
}

consteval size_t QXDictKind::PlaceOf(Id id) {
  const int index = IndexOf(id);
  if (index < 0)
    throw "the kind has no row in QXDictKind::All()";
  return size_t(index);
}
