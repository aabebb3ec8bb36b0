/*
 * Checks the month grid behind the date picker, and the period presets beside it, against fixed
 * calendar facts. A QXCalendarMonth is built from a year, a month and a today date; it exposes its
 * day cells and six week numbers, and the tests compare them with the known layouts of real
 * months. Static helpers for weekday, week of year, date text and year rows are checked on their
 * own. The week rule is also cross-checked against QXDate, day by day. QXPeriodPreset turns a
 * preset kind and a today date into a start and an end, and their texts must match the shared
 * period-text pattern.
 */
#include "dialogs/QXCalendarMonth.h"
#include "dialogs/QXPeriodPreset.h"
#include "engine/QXDate.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace {

// The day buttons (1 to 42) that show a day, as "first-last", and the hidden ones around them.
struct Span {
  int first;
  int last;
};

// Scans every cell in order, so first ends as the lowest visible button and last as the highest.
// Both stay 0 when no cell is visible. Example: March 2009 starts on Sunday and has 31 days, which
// gives {1, 31}.
Span VisibleButtons(const QXCalendarMonth &grid) {
  Span span{0, 0};
  // Buttons are numbered from 1, so button n reads Cells()[n - 1].
  for (int n = 1; n <= QXCalendarMonth::kCells; ++n) {
    if (!grid.Cells()[size_t(n - 1)].visible)
      continue;
    if (span.first == 0)
      span.first = n;
    span.last = n;
  }
  return span;
}

} // namespace

TEST(QXCalendarMonth, GridPlacesDayOneUnderItsWeekday) {
  // Each row pins one month's layout, with lastButton = firstButton + days - 1. Example: May 2009
  // starts on Friday, so 6 + 31 - 1 = 36, which is the first button of the sixth row of seven (36
  // to 42).
  const struct {
    const char *name;
    int year, month;
    int firstButton; // the button of day 1: its weekday, Sunday 1
    int lastButton;
    int days;
    int firstWeek;
  } rows[] = {
      {"starts on Sunday", 2009, 3, 1, 31, 31, 10},
      {"starts on Monday, 30 days", 2009, 6, 2, 31, 30, 23},
      {"starts on Tuesday", 2009, 9, 3, 32, 30, 36},
      {"starts on Wednesday", 2009, 4, 4, 33, 30, 14},
      {"starts on Thursday, week 1", 2009, 1, 5, 35, 31, 1},
      {"31 days from Friday fill the sixth row", 2009, 5, 6, 36, 31, 18},
      {"31 days from Saturday", 2009, 8, 7, 37, 31, 31},
      {"30 days from Saturday fill the sixth row", 2008, 11, 7, 36, 30, 44},
      {"common February from Sunday: exactly four rows", 2009, 2, 1, 28, 28, 6},
      {"leap February", 2008, 2, 6, 34, 29, 5},
      {"February 2000 is a leap month", 2000, 2, 3, 31, 29, 6},
      {"December counts weeks past 52", 2009, 12, 3, 33, 31, 49},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.name);
    // The today date 1999-01-01 lies outside every month in the table, so no cell may be marked as
    // today.
    const QXCalendarMonth grid(row.year, row.month, QDate(1999, 1, 1));
    const Span span = VisibleButtons(grid);
    EXPECT_EQ(span.first, row.firstButton);
    EXPECT_EQ(span.last, row.lastButton);
    EXPECT_EQ(QXCalendarMonth::LastDayOfMontInYear(row.month, row.year), row.days);
    for (int n = 1; n <= QXCalendarMonth::kCells; ++n) {
      const QXCalendarMonth::Cell &cell = grid.Cells()[size_t(n - 1)];
      if (cell.visible) {
        // Visible buttons count days from the button of day 1. In June 2009 the first button is 2,
        // so button 31 holds day 30.
        EXPECT_EQ(cell.day, n - row.firstButton + 1);
        EXPECT_EQ(cell.caption, QString::number(cell.day));
      } else {
        // Every hidden cell, before or after the month, carries the same ".." caption.
        EXPECT_EQ(cell.caption, QStringLiteral(".."));
      }
      EXPECT_FALSE(cell.isToday);
    }
    // Six numbers always, counted on by one from the first row's week.
    for (int r = 0; r < QXCalendarMonth::kRows; ++r)
      EXPECT_EQ(grid.WeekNumbers()[size_t(r)], row.firstWeek + r);
  }
}

TEST(QXCalendarMonth, DaysOfFebruaryFollowTheLeapRules) {
  for (int year = 2000; year <= 2011; ++year) {
    SCOPED_TRACE(year);
    // year % 4 alone gives the right answer from 2000 to 2011, because 2000 is divisible by 400.
    // The century rules are checked separately with 2100 and 2400.
    EXPECT_EQ(QXCalendarMonth::LastDayOfMontInYear(2, year), year % 4 == 0 ? 29 : 28);
  }
  EXPECT_EQ(QXCalendarMonth::LastDayOfMontInYear(2, 2100), 28);
  EXPECT_EQ(QXCalendarMonth::LastDayOfMontInYear(2, 2400), 29);
}

// Only the cell for day 7 of March 2008 may be marked, exactly once. The same day number in April
// 2008, or in March 2007, must stay unmarked, so the mark depends on year and month as well.
TEST(QXCalendarMonth, TodayIsMarkedOnlyInItsOwnMonth) {
  const QDate today(2008, 3, 7);
  const QXCalendarMonth march(2008, 3, today);
  int marked = 0;
  for (const auto &cell : march.Cells()) {
    if (cell.isToday) {
      ++marked;
      EXPECT_EQ(cell.day, 7);
    }
  }
  EXPECT_EQ(marked, 1);
  for (const auto &[year, month] : {std::pair{2008, 4}, std::pair{2007, 3}}) {
    const QXCalendarMonth other(year, month, today);
    for (const auto &cell : other.Cells())
      EXPECT_FALSE(cell.isToday);
  }
}

TEST(QXCalendarMonth, WeeksAgreeWithTheReportWeeks) {
  // The picker's week column and the week reports count weeks by one rule.
  for (QDate d(1999, 12, 20); d <= QDate(2012, 1, 10); d = d.addDays(1)) {
    const QXDate same = QXDate::Compose(d.year(), d.month(), d.day(), 0, 0, 0);
    ASSERT_EQ(QXCalendarMonth::Weekday(d), same.DayOfWeek()) << d.toString(Qt::ISODate).toStdString();
    ASSERT_EQ(QXCalendarMonth::WeekOfYear(d), same.WeekOfYear()) << d.toString(Qt::ISODate).toStdString();
  }
  EXPECT_EQ(QXCalendarMonth::Weekday(QDate(2009, 3, 1)), 1);  // Sunday
  EXPECT_EQ(QXCalendarMonth::Weekday(QDate(2009, 4, 25)), 7); // Saturday
  // Week 1 may be a single day: 2011-01-01 is a Saturday.
  EXPECT_EQ(QXCalendarMonth::WeekOfYear(QDate(2011, 1, 1)), 1);
  EXPECT_EQ(QXCalendarMonth::WeekOfYear(QDate(2011, 1, 2)), 2); // the first Sunday starts week 2
}

TEST(QXCalendarMonth, TextsAndYearRows) {
  // DateText pads month and day to two digits, while PeriodText below does not ("3/7/2009"). The
  // shared pattern must accept both forms.
  EXPECT_EQ(QXCalendarMonth::DateText(2008, 3, 7), QStringLiteral("03/07/2008"));
  EXPECT_EQ(QXCalendarMonth::DateText(2011, 12, 12), QStringLiteral("12/12/2011"));
  // Years reach to the one after today; a clock before the first year never points past the rows.
  EXPECT_EQ(QXCalendarMonth::LastYear(QDate(2026, 6, 1)), 2027);
  // 2026 gives row 26. A clock in 1995 is clamped to row 0, and its last year becomes 2000.
  EXPECT_EQ(QXCalendarMonth::YearRowFor(QDate(2026, 6, 1)), 26);
  EXPECT_EQ(QXCalendarMonth::LastYear(QDate(1995, 6, 1)), 2000);
  EXPECT_EQ(QXCalendarMonth::YearRowFor(QDate(1995, 6, 1)), 0);
}

TEST(QXPeriodPreset, RangesAroundToday) {
  using P = QXPeriodPreset;
  // Presets treat a week as Sunday to Saturday. From Tuesday 2008-12-02, the week runs back to
  // Sunday 11/30 and on to Saturday 12/6. A previous month reached from the 31st still ends on
  // that month's own last day, for example 2/28/2009.
  const struct {
    const char *name;
    P::Kind kind;
    QDate today;
    const char *start;
    const char *end;
  } rows[] = {
      {"today", P::kToday, {2009, 3, 7}, "3/7/2009", "3/7/2009"},
      {"yesterday across a month", P::kYesterday, {2009, 3, 1}, "2/28/2009", "2/28/2009"},
      {"yesterday across a year", P::kYesterday, {2009, 1, 1}, "12/31/2008", "12/31/2008"},
      {"this week from a Tuesday", P::kThisWeek, {2008, 12, 2}, "11/30/2008", "12/6/2008"},
      {"this week on a Sunday", P::kThisWeek, {2009, 3, 1}, "3/1/2009", "3/7/2009"},
      {"this week on a Saturday", P::kThisWeek, {2009, 4, 25}, "4/19/2009", "4/25/2009"},
      {"previous week across a year", P::kPreviousWeek, {2009, 1, 2}, "12/21/2008", "12/27/2008"},
      {"this month", P::kThisMonth, {2009, 4, 15}, "4/1/2009", "4/30/2009"},
      {"this month, leap February", P::kThisMonth, {2008, 2, 10}, "2/1/2008", "2/29/2008"},
      {"previous month across a year", P::kPreviousMonth, {2009, 1, 15}, "12/1/2008", "12/31/2008"},
      {"previous month from the 31st", P::kPreviousMonth, {2009, 3, 31}, "2/1/2009", "2/28/2009"},
      {"previous month of 30 days from the 31st", P::kPreviousMonth, {2009, 5, 31}, "4/1/2009", "4/30/2009"},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.name);
    const P::Range range = P::RangeFor(row.kind, row.today);
    // Ranges are compared through PeriodText, so each row also checks its unpadded form.
    EXPECT_EQ(P::PeriodText(range.start), QString::fromLatin1(row.start));
    EXPECT_EQ(P::PeriodText(range.end), QString::fromLatin1(row.end));
  }
}

TEST(QXPeriodPreset, PatternAcceptsBothWrittenForms) {
  // anchoredPattern makes the whole text match, so a trailing space or a fifth year digit fails
  // instead of matching a prefix.
  const QRegularExpression whole(QRegularExpression::anchoredPattern(QXPeriodPreset::PeriodTextPattern()));
  for (const char *text : {"3/7/2009", "03/15/2009", "12/31/2008", "3/15/2009"})
    EXPECT_TRUE(whole.match(QString::fromLatin1(text)).hasMatch()) << text;
  for (const char *text : {"3/7/09", "03/15/20091", "3-7-2009", "123/1/2009", "", "3/7/2009 "})
    EXPECT_FALSE(whole.match(QString::fromLatin1(text)).hasMatch()) << text;
  // Every text the presets and the picker write is accepted.
  for (int k = QXPeriodPreset::kToday; k <= QXPeriodPreset::kPreviousMonth; ++k) {
    // Covers every kind whose value lies from kToday to kPreviousMonth, all built from a today
    // date at the end of a month.
    const auto range = QXPeriodPreset::RangeFor(QXPeriodPreset::Kind(k), QDate(2009, 11, 30));
    EXPECT_TRUE(whole.match(QXPeriodPreset::PeriodText(range.start)).hasMatch());
    EXPECT_TRUE(whole.match(QXPeriodPreset::PeriodText(range.end)).hasMatch());
  }
  EXPECT_TRUE(whole.match(QXCalendarMonth::DateText(2011, 12, 12)).hasMatch());
}
