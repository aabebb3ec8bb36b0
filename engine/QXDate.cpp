/*
 * Converts between calendar fields and a day count from 1970-01-01, and builds QXDate values from
 * fields that may be out of range. DaysFromCivil and CivilFromDays are inverses over the proleptic
 * Gregorian calendar. Both use a year that starts in March, so a leap day falls at the end of the
 * year. Compose first folds seconds into days and months into years. It then adds the day offset
 * to the day count of the month's first day, and reads the fields back from the resulting day
 * count.
 */
#include "engine/QXDate.h"

#include <QDateTime>

#include <algorithm>

namespace {

// Rounds toward negative infinity, unlike `/`. For example, FloorDiv(-1, 12) gives -1, where -1 /
// 12 gives 0, so negative months and seconds carry into the year or day before.
int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0)))
    --q;
  return q;
}

// Inverse of DaysFromCivil (H. Hinnant's algorithm).
void CivilFromDays(int64_t z, int64_t &year, int &month, int &day) {
  // Shifts the count so that day 0 is 1 March of year 0. Each era is 400 years of 146097 days, so
  // the arithmetic inside an era works on non-negative numbers only.
  z += 719468;
  const int64_t era = FloorDiv(z, 146097);
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  day = int(doy - (153 * mp + 2) / 5 + 1);
  month = int(mp < 10 ? mp + 3 : mp - 9);
  year = yoe + era * 400 + (month <= 2 ? 1 : 0);
}

} // namespace

int64_t QXDate::DaysFromCivil(int64_t year, int month, int day) {
  // January and February count as months 10 and 11 of the year before. For 1970-01-01 this gives
  // year 1969 and doy 306, and the result works out to 0.
  year -= month <= 2 ? 1 : 0;
  const int64_t era = FloorDiv(year, 400);
  const int64_t yoe = year - era * 400;
  const int64_t doy = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

QXDate QXDate::Compose(int64_t year, int64_t month, int64_t day, int64_t hour, int64_t minute, int64_t second) {
  // Keep every intermediate far from overflow: inputs come from 32-bit log fields.
  static constexpr int64_t kLimit = int64_t(1) << 40;
  // Clamping to 2^40 keeps `hour * 3600` and the day sums well inside int64.
  auto clamp = [](int64_t v) { return std::clamp(v, -kLimit, kLimit); };
  int64_t total = clamp(second) + clamp(minute) * 60 + clamp(hour) * 3600;
  int64_t dayCarry = FloorDiv(total, 86400);
  const int32_t secondOfDay = int32_t(total - dayCarry * 86400);

  const int64_t month0 = clamp(month) - 1;
  const int64_t yearCarry = FloorDiv(month0, 12);
  const int normMonth = int(month0 - yearCarry * 12) + 1;
  // Tracing month 0: month0 is -1 and yearCarry is -1, so normMonth is 12 of the year before.
  // Month 13 gives January of the next year.
  const int64_t normYear = std::clamp<int64_t>(clamp(year) + yearCarry, -kLimit / 1000, kLimit / 1000);

  // Day 1 of the normalised month, then the day offset as plain day arithmetic.
  const int64_t dayNumber = DaysFromCivil(normYear, normMonth, 1) + clamp(day) - 1 + dayCarry;

  QXDate d;
  d.myDayNumber = dayNumber;
  d.mySecondOfDay = secondOfDay;
  int64_t y = 0;
  int m = 1, dd = 1;
  CivilFromDays(dayNumber, y, m, dd);
  // The year is read back from the day count, which can carry past the normalised year, and is
  // clamped to fit int32.
  d.myYear = int32_t(std::clamp<int64_t>(y, INT32_MIN, INT32_MAX));
  d.myMonth = int8_t(m);
  d.myDay = int8_t(dd);
  return d;
}

QXDate QXDate::FromDateTime(const QDateTime &dateTime) {
  if (!dateTime.isValid())
    return QXDate();
  // Converts to local time first, so the fields match what the zone-free QXDate holds.
  const QDateTime local = dateTime.toLocalTime();
  const QDate date = local.date();
  const QTime time = local.time();
  return Compose(date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second());
}

QDateTime QXDate::ToDateTime() const {
  return QDateTime(QDate(myYear, myMonth, myDay), QTime(Hour(), Minute(), Second()));
}

int QXDate::DayOfWeek() const {
  // 1970-01-01 was a Thursday (5 when Sunday is 1).
  return int((myDayNumber % 7 + 7 + 4) % 7) + 1;
}

int QXDate::DayOfYear() const {
  return int(myDayNumber - DaysFromCivil(myYear, 1, 1)) + 1;
}

int QXDate::WeekOfYear() const {
  const int64_t jan1 = DaysFromCivil(myYear, 1, 1);
  const int jan1Weekday0 = int((jan1 % 7 + 7 + 4) % 7); // 0 Sunday
  // Offsets the day by the weekday of 1 January so that weeks break on Sunday. If 1 January is a
  // Saturday (6), 2 January gives (1 + 6) / 7 + 1 = 2.
  return (DayOfYear() - 1 + jan1Weekday0) / 7 + 1;
}

QString QXDate::ToText() const {
  return QStringLiteral("%1-%2-%3")
      .arg(myYear, 4, 10, QLatin1Char('0'))
      .arg(int(myMonth), 2, 10, QLatin1Char('0'))
      .arg(int(myDay), 2, 10, QLatin1Char('0'));
}
