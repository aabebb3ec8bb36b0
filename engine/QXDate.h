#pragma once

#include <QString>

#include <compare>
#include <cstdint>

class QDateTime;

/// A calendar date and time of day in local time (no zone offset is applied). Values out of
/// their range carry over as `mktime` does (second 60 is the next minute, month 13 January of
/// the next year, month 0 December of the year before, day 0 the last day of the month before).
/// Two dates compare through their total seconds. Cheap to copy and to compose: the analysis
/// makes one per hit.
class QXDate {
public:
  QXDate() = default;

  static QXDate Compose(int64_t year, int64_t month, int64_t day, int64_t hour, int64_t minute, int64_t second);
  /// The local date and time of a Qt date (an invalid one gives 1970-01-01 00:00:00).
  static QXDate FromDateTime(const QDateTime &dateTime);
  /// The same date and time of day as a Qt date in local time.
  QDateTime ToDateTime() const;

  int Year() const { return myYear; }
  int Month() const { return myMonth; }
  int Day() const { return myDay; }
  int Hour() const { return mySecondOfDay / 3600; }
  int Minute() const { return mySecondOfDay / 60 % 60; }
  int Second() const { return mySecondOfDay % 60; }
  /// 1 Sunday to 7 Saturday.
  int DayOfWeek() const;
  /// 1 for 1 January.
  int DayOfYear() const;
  /// Weeks start on Sunday; week 1 is the week that holds 1 January (so 1 to 54).
  int WeekOfYear() const;
  /// Days since 1970-01-01 (negative before).
  int64_t DayNumber() const { return myDayNumber; }
  /// Seconds since 1970-01-01 00:00:00 of the same calendar, ignoring zones and daylight time.
  int64_t TotalSeconds() const { return myDayNumber * 86400 + mySecondOfDay; }
  /// The same day at another second of the day (0 to 86399).
  QXDate WithSecondOfDay(int32_t secondOfDay) const {
    QXDate d = *this;
    d.mySecondOfDay = secondOfDay;
    return d;
  }
  /// "YYYY-MM-DD".
  QString ToText() const;

  friend bool operator==(const QXDate &a, const QXDate &b) { return a.TotalSeconds() == b.TotalSeconds(); }
  friend std::strong_ordering operator<=>(const QXDate &a, const QXDate &b) {
    return a.TotalSeconds() <=> b.TotalSeconds();
  }

  /// Days since 1970-01-01 of a proleptic Gregorian date with the month in 1..12.
  static int64_t DaysFromCivil(int64_t year, int month, int day);

private:
  int64_t myDayNumber = 0;
  int32_t mySecondOfDay = 0;
  int32_t myYear = 1970;
  int8_t myMonth = 1;
  int8_t myDay = 1;
};
