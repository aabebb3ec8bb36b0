/*
 * Turns a log time-stamp text into a QXDate, choosing the W3C or common-log layout by one byte.
 * Parse cuts out the date part as a cache key and reuses the cached day, month and year when the
 * key matches the last one of the same layout. Finish refreshes that cache on a new key. For an
 * ordinary time of day it sets the second of day on the cached midnight; otherwise it composes the
 * whole date with carrying.
 */
#include "engine/QXTimeStampParser.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr int kYearFloor = 1980;
// Later years are no readable date: keys built from the year stay far from overflow.
constexpr int kYearCeiling = 9999;

bool InYearRange(const QXDate &date) {
  return date.Year() >= kYearFloor && date.Year() <= kYearCeiling;
}

// The piece of `text` at 1-based bytes first..last, cut at the end of the text.
std::string_view Piece(std::string_view text, size_t first, size_t last) {
  // A first byte past the end gives an empty piece, and a last byte past it is clipped: in the
  // 9-byte "2004-05-1", bytes 9..10 give "1".
  if (first > text.size())
    return {};
  return text.substr(first - 1, std::min(last, text.size()) - (first - 1));
}

// The n-th part (from 0) of `text` split at `sep`; also tells whether it exists.
bool NthPart(std::string_view text, char sep, size_t n, std::string_view &part) {
  size_t start = 0;
  for (size_t i = 0; i < n; ++i) {
    const size_t pos = text.find(sep, start);
    // With fewer than n separators the part does not exist: in "12/May/2004", n = 2 gives "2004"
    // and n = 3 gives false.
    if (pos == std::string_view::npos)
      return false;
    start = pos + 1;
  }
  const size_t end = text.find(sep, start);
  part = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
  return true;
}

bool InRange(int64_t v, int64_t lo, int64_t hi) {
  return v >= lo && v <= hi;
}

} // namespace

int32_t QXTimeStampParser::Number(std::string_view piece) {
  size_t i = 0;
  while (i < piece.size() && (piece[i] == ' ' || piece[i] == '\t'))
    ++i;
  bool negative = false;
  if (i < piece.size() && (piece[i] == '-' || piece[i] == '+')) {
    negative = piece[i] == '-';
    ++i;
  }
  int64_t value = 0;
  for (; i < piece.size() && piece[i] >= '0' && piece[i] <= '9'; ++i) {
    value = value * 10 + (piece[i] - '0');
    // The check runs after every digit, so the 64-bit value stays below ten times INT32_MAX plus 9
    // and never overflows.
    if (value > INT32_MAX)
      return negative ? INT32_MIN : INT32_MAX;
  }
  return int32_t(negative ? -value : value);
}

int QXTimeStampParser::MonthNumber(std::string_view name) {
  static constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  if (name.size() != 3)
    return -1;
  for (size_t i = 0; i < kMonths.size(); ++i)
    if (name == kMonths[i])
      return int(i) + 1;
  return -1;
}

std::optional<QXDate> QXTimeStampParser::Finish(std::string_view key, bool w3c, const DatePart &date, int64_t hour,
                                                int64_t minute, int64_t second) {
  // An invalid date returns before the cache is touched, so its key is parsed again on every call.
  if (!date.valid)
    return std::nullopt;
  const bool cacheable = key.size() <= sizeof myLastKey;
  if (cacheable &&
      (key.size() != myLastKeyLength || w3c != myLastKeyW3C || std::memcmp(key.data(), myLastKey, key.size()) != 0)) {
    std::memcpy(myLastKey, key.data(), key.size());
    myLastKeyLength = key.size();
    myLastKeyW3C = w3c;
    myLastDate = date;
    myLastMidnight.reset();
    // Only a date that needs no carrying is kept as a day: the time of day then cannot move it.
    if (InRange(date.month, 1, 12) && InRange(date.day, 1, 28))
      myLastMidnight = QXDate::Compose(date.year, date.month, date.day, 0, 0, 0);
  }
  if (cacheable && myLastMidnight && InRange(hour, 0, 23) && InRange(minute, 0, 59) && InRange(second, 0, 59)) {
    if (!InYearRange(*myLastMidnight))
      return std::nullopt;
    // 13:45:10 gives 13*3600 + 45*60 + 10 = 49510 seconds after midnight.
    return myLastMidnight->WithSecondOfDay(int32_t(hour * 3600 + minute * 60 + second));
  }
  // Hours past 23, days past 28 and the like take this path so that Compose can carry them.
  const QXDate result = QXDate::Compose(date.year, date.month, date.day, hour, minute, second);
  if (!InYearRange(result))
    return std::nullopt;
  return result;
}

std::optional<QXDate> QXTimeStampParser::Parse(std::string_view text) {
  if (text.empty())
    return std::nullopt;
  // The third byte from the end of "2004-05-12 13:45:10" is the ":" before "10"; of a stamp ending
  // "+0200" it is "2".
  const char judge = text.size() >= 3 ? text[text.size() - 3] : text[0];
  if (judge == ':') {
    // W3C form: fixed positions, separators not examined.
    const std::string_view key = text.substr(0, std::min<size_t>(text.size(), 10));
    DatePart date;
    // The W3C flag keeps a common-log key with the same bytes from being reused; the initial
    // length SIZE_MAX matches no key.
    if (key.size() == myLastKeyLength && myLastKeyW3C && std::memcmp(key.data(), myLastKey, key.size()) == 0) {
      date = myLastDate;
    } else {
      date.valid = true;
      date.year = Number(Piece(text, 1, 4));
      date.month = Number(Piece(text, 6, 7));
      date.day = Number(Piece(text, 9, 10));
    }
    return Finish(key, true, date, Number(Piece(text, 12, 13)), Number(Piece(text, 15, 16)),
                  Number(Piece(text, 18, 19)));
  }

  // Common-log form: "date-time zone", date-time "d/Mon/y:h:m:s".
  const size_t blank = text.find(' ');
  if (blank == std::string_view::npos)
    return std::nullopt;
  const std::string_view dateTime = text.substr(0, blank);
  const std::string_view dateText = dateTime.substr(0, dateTime.find(':'));
  DatePart date;
  if (dateText.size() == myLastKeyLength && !myLastKeyW3C &&
      std::memcmp(dateText.data(), myLastKey, dateText.size()) == 0) {
    date = myLastDate;
  } else {
    std::string_view dayText, monthText, yearText;
    // Only the year's existence is checked: once two "/" are present, the day and month parts
    // exist too.
    if (!NthPart(dateText, '/', 2, yearText))
      return std::nullopt;
    NthPart(dateText, '/', 0, dayText);
    NthPart(dateText, '/', 1, monthText);
    date.day = Number(dayText);
    date.month = MonthNumber(monthText);
    date.year = Number(yearText);
    date.valid = date.month > 0; // a month name outside the table gives no date
  }
  std::string_view hourText, minuteText, secondText;
  // In "12/May/2004:13:45:10", parts 1, 2 and 3 at ":" are hour, minute and second; part 0 is the
  // date.
  if (!NthPart(dateTime, ':', 3, secondText))
    return std::nullopt;
  NthPart(dateTime, ':', 1, hourText);
  NthPart(dateTime, ':', 2, minuteText);
  return Finish(dateText, false, date, Number(hourText), Number(minuteText), Number(secondText));
}
