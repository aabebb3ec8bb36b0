/*
 * Builds the date picker's month grid and the date helpers it needs, all from plain arithmetic on
 * QDate. The constructor fills two fixed arrays once: the week number of each of the six rows and
 * one Cell per day button. The static helpers are independent of any grid: `Weekday` is the one
 * bridge from Qt's Monday-first numbering, and `WeekOfYear` and the constructor both build on it.
 * `Today` reads a process-wide fixed date that `SetToday` sets, falling back to the clock.
 */
#include "dialogs/QXCalendarMonth.h"

#include <algorithm>

namespace {
// Default-constructed, so invalid until `SetToday` is called; an invalid value makes `Today` use
// the clock.
QDate theFixedToday;
} // namespace

QXCalendarMonth::QXCalendarMonth(int year, int month, const QDate &today) {
  const QDate first(year, month, 1);
  const int week = WeekOfYear(first);
  for (int row = 0; row < kRows; ++row)
    myWeekNumbers[size_t(row)] = week + row;

  const int firstWeekday = Weekday(first);
  const int length = LastDayOfMontInYear(month, year);
  for (int n = 1; n <= kCells; ++n) {
    Cell &cell = myCells[size_t(n - 1)];
    // Shifts by the weekday of day 1: if the 1st is a Tuesday (weekday 3), cells 1 and 2 give days
    // -1 and 0 and stay hidden, and cell 3 is day 1.
    const int day = n - firstWeekday + 1;
    if (day < 1 || day > length) {
      cell = Cell{false, 0, false, QStringLiteral("..")};
      continue;
    }
    cell = Cell{true, day, today == QDate(year, month, day), QString::number(day)};
  }
}

QDate QXCalendarMonth::Today() {
  return theFixedToday.isValid() ? theFixedToday : QDate::currentDate();
}

void QXCalendarMonth::SetToday(const QDate &date) {
  theFixedToday = date;
}

int QXCalendarMonth::LastDayOfMontInYear(int month, int year) {
  return QDate(year, month, 1).daysInMonth();
}

int QXCalendarMonth::Weekday(const QDate &date) {
  // Qt gives 1 Monday to 7 Sunday; `% 7` turns Sunday into 0, so Sunday becomes 1, Monday 2 and
  // Saturday 7.
  return date.dayOfWeek() % 7 + 1;
}

int QXCalendarMonth::WeekOfYear(const QDate &date) {
  const int firstWeekday = Weekday(QDate(date.year(), 1, 1));
  // Offsets the day by the weekdays before 1 January: with 1 January a Wednesday (4), Saturday 4
  // January gives (3 + 3) / 7 + 1 = 1 and Sunday 5 January gives (4 + 3) / 7 + 1 = 2.
  return (date.dayOfYear() - 1 + firstWeekday - 1) / 7 + 1;
}

QString QXCalendarMonth::DateText(int year, int month, int day) {
  return QStringLiteral("%1/%2/%3")
      .arg(month, 2, 10, QLatin1Char('0'))
      .arg(day, 2, 10, QLatin1Char('0'))
      .arg(year, 4, 10, QLatin1Char('0'));
}

int QXCalendarMonth::LastYear(const QDate &today) {
  return std::max(kFirstYear, today.year() + 1);
}

int QXCalendarMonth::YearRowFor(const QDate &today) {
  // With today in 2024 the row is 24 of 0 to 25; in 1999 the last year is 2000, so -1 is clamped
  // to row 0.
  return std::clamp(today.year() - kFirstYear, 0, LastYear(today) - kFirstYear);
}
