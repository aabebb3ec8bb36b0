#pragma once

#include <QDate>
#include <QString>

#include <array>

/// The month grid of the date picker as a pure function of (year, month, today): six rows of
/// seven days from Sunday to Saturday, the calendar-week number of each row and the texts the
/// picker shows and writes. Weeks start on Sunday; week 1 is the week that holds 1 January.
class QXCalendarMonth {
public:
  static constexpr int kRows = 6;
  static constexpr int kColumns = 7;
  static constexpr int kCells = kRows * kColumns;
  /// The first year the picker offers.
  static constexpr int kFirstYear = 2000;

  /// One day button: hidden buttons (before day 1, after the last day) carry "..".
  struct Cell {
    bool visible = false;
    int day = 0;
    bool isToday = false;
    QString caption;
  };

  /// The grid of `month` (1 to 12) in `year`; `today` marks today's button.
  QXCalendarMonth(int year, int month, const QDate &today);

  /// Cell n - 1 is the day button n (row (n - 1) / 7, column (n - 1) % 7, Sunday first).
  const std::array<Cell, kCells> &Cells() const { return myCells; }
  /// The week number of each grid row: the first day's week, counted on by one per row (not
  /// restarting at the turn of the year).
  const std::array<int, kRows> &WeekNumbers() const { return myWeekNumbers; }

  /// Today's local date; a date fixed with `SetToday` while one is set (tests).
  static QDate Today();
  /// Fixes the date `Today` answers; an invalid date goes back to the clock.
  static void SetToday(const QDate &date);

  /// Days of `month` in `year` (28 to 31).
  static int LastDayOfMontInYear(int month, int year);
  /// 1 Sunday to 7 Saturday: the one conversion from Qt's Monday-first numbering.
  static int Weekday(const QDate &date);
  /// Sunday-first week of the year; week 1 holds 1 January (1 to 54).
  static int WeekOfYear(const QDate &date);
  /// "MM/DD/YYYY": two-digit month and day, the year with at least four digits.
  static QString DateText(int year, int month, int day);
  /// The last year the picker offers: the year after today's (never before `kFirstYear`).
  static int LastYear(const QDate &today);
  /// The year row that shows `today`'s year, kept within the rows that exist.
  static int YearRowFor(const QDate &today);

private:
  std::array<Cell, kCells> myCells;
  std::array<int, kRows> myWeekNumbers{};
};
