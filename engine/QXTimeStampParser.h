#pragma once

#include "engine/QXDate.h"

#include <cstdint>
#include <optional>
#include <string_view>

/// Parses log time stamps: the W3C form "2004-05-12 13:45:10" (chosen when the third byte from
/// the end is ":") and the common-log form "12/May/2004:13:45:10 +0200" (zone ignored). A month
/// name outside "Jan" to "Dec", or a year outside 1980 to 9999 (after out-of-range values have
/// carried), gives no date. Keeps the date part of the last stamp, so consecutive hits of one
/// day parse only their time.
class QXTimeStampParser {
public:
  std::optional<QXDate> Parse(std::string_view text);
  /// The leading decimal number of a piece (optional blanks and sign); 0 when there is none;
  /// saturated to 32 bits.
  static int32_t Number(std::string_view piece);
  /// 1 to 12 for "Jan" to "Dec" (exact bytes), else -1.
  static int MonthNumber(std::string_view name);

private:
  struct DatePart {
    bool valid = false;
    int64_t year = 0, month = 0, day = 0;
  };
  std::optional<QXDate> Finish(std::string_view key, bool w3c, const DatePart &date, int64_t hour, int64_t minute,
                               int64_t second);

  // Cache of the last date part: its bytes and the parsed values.
  char myLastKey[24] = {};
  size_t myLastKeyLength = SIZE_MAX;
  bool myLastKeyW3C = false;
  DatePart myLastDate;
  /// Midnight of the cached date part, when its day, month and year needed no carrying.
  std::optional<QXDate> myLastMidnight;
};
