/*
 * Checks the time-stamp parser and the date type against fixed expectations. A table lists stamps
 * in a dash-separated year-first form and in a day/month-name/year form with a zone, each with the
 * fields it must give or none. One test parses each row with a fresh parser. Another feeds all
 * rows to one shared parser and compares each answer with a fresh parser's. A last test checks
 * weekday, day-of-year and week numbers, the QDateTime round trip and how composing carries
 * out-of-range fields.
 */
#include "engine/QXDate.h"
#include "engine/QXTimeStampParser.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <optional>
#include <string>

namespace {

struct Ymdhms {
  int y, mo, d, h, mi, s;
};

// ASSERT_EQ returns from this helper on a mismatch, so the fields are read only when both sides
// hold a date, and an expected none ends the check.
void ExpectDate(const std::optional<QXDate> &date, std::optional<Ymdhms> want) {
  ASSERT_EQ(date.has_value(), want.has_value());
  if (!want)
    return;
  EXPECT_EQ(date->Year(), want->y);
  EXPECT_EQ(date->Month(), want->mo);
  EXPECT_EQ(date->Day(), want->d);
  EXPECT_EQ(date->Hour(), want->h);
  EXPECT_EQ(date->Minute(), want->mi);
  EXPECT_EQ(date->Second(), want->s);
}

struct StampRow {
  const char *name;
  std::string text;
  std::optional<Ymdhms> want;
};

// Out-of-range fields carry rather than fail: month 0, day 0 of 2004 is 2003-11-30. Years 1980 to
// 9999 are accepted, judged after the carry, so 31/Dec/1979 23:59:60 becomes 1980-01-01 and is
// read, while 31/Dec/9999 23:59:60 reaches 10000 and is not. Both zone signs give 13:45:10.
const StampRow kStamps[] = {
    {"W3C", "2004-05-12 13:45:10", Ymdhms{2004, 5, 12, 13, 45, 10}},
    {"W3C without seconds", "2004-05-12 13:45", Ymdhms{2004, 5, 12, 13, 45, 0}},
    {"common, plus zone", "12/May/2004:13:45:10 +0200", Ymdhms{2004, 5, 12, 13, 45, 10}},
    {"common, minus zone (zone ignored)", "12/May/2004:13:45:10 -0700", Ymdhms{2004, 5, 12, 13, 45, 10}},
    {"common without zone takes the W3C path", "12/May/2004:13:45:10", std::nullopt},
    {"fractional seconds take the common path", "2004-05-12 13:45:10.25", std::nullopt},
    {"fewer than four colon parts", "12/May/2004 +0200", std::nullopt},
    {"fewer than three slash parts", "12/May:13:45:10 +0200", std::nullopt},
    {"unknown month name gives no date", "12/Foo/2004:13:45:10 +0200", std::nullopt},
    {"month names are exact", "12/may/2004:13:45:10 +0200", std::nullopt},
    {"a month number is no month name", "12/13/2004:13:45:10 +0200", std::nullopt},
    {"an empty month name", "12//2004:13:45:10 +0200", std::nullopt},
    {"year 9999 is read", "31/Dec/9999:23:59:59 +0000", Ymdhms{9999, 12, 31, 23, 59, 59}},
    {"year 10000 gives no date", "01/Jan/10000:00:00:00 +0000", std::nullopt},
    {"carry past 9999 gives no date", "31/Dec/9999:23:59:60 +0000", std::nullopt},
    {"far-future year gives no date", "01/Jan/2147483647:00:00:00 +0000", std::nullopt},
    {"1979 is before the floor", "1979-12-31 23:59:59", std::nullopt},
    {"1980 is not", "1980-01-01 00:00:00", Ymdhms{1980, 1, 1, 0, 0, 0}},
    {"common 1979", "31/Dec/1979:23:59:59 +0000", std::nullopt},
    {"carry lifts 1979 over the floor", "31/Dec/1979:23:59:60 +0000", Ymdhms{1980, 1, 1, 0, 0, 0}},
    {"empty", "", std::nullopt},
    {"short text judged by its first byte", ":1", std::nullopt},
    {"day 31 of a 30-day month", "2004-04-31 10:00:00", Ymdhms{2004, 5, 1, 10, 0, 0}},
    {"hour 24", "2004-05-12 24:00:00", Ymdhms{2004, 5, 13, 0, 0, 0}},
    {"month 13", "2004-13-01 00:00:00", Ymdhms{2005, 1, 1, 0, 0, 0}},
    {"month 0, day 0", "2004-00-00 00:00:00", Ymdhms{2003, 11, 30, 0, 0, 0}},
    {"huge fields do not overflow: a far-future date, none", "99/May/2004:99999999999:99:99 +0200", std::nullopt},
    {"year not a number", "abcd-05-12 13:45:10", std::nullopt},
    {"garbage", "\xff\xfe\x01 \x02", std::nullopt},
};

TEST(TimeStamp, TableOfStamps) {
  for (const StampRow &r : kStamps) {
    SCOPED_TRACE(r.name);
    // A new parser per row keeps earlier rows from affecting this one.
    QXTimeStampParser parser;
    ExpectDate(parser.Parse(r.text), r.want);
  }
}

TEST(TimeStamp, TheDateCacheNeverChangesAnAnswer) {
  // One parser over every stamp in turn, twice, and in pairs with the same date part, must
  // answer like a fresh parser for each.
  QXTimeStampParser shared;
  // These share the date of many table rows; 23:59:60 carries into the next day and 00:00:61 into
  // the next minute, so a reused date part must still be adjusted.
  const std::string more[] = {"12/May/2004:00:00:00 +0200", "12/May/2004:23:59:59 +0200", "12/May/2004:23:59:60 +0200",
                              "2004-05-12 00:00:61",        "2004-05-12 13:45:10",        "2004-05-12 13:45"};
  for (int pass = 0; pass < 2; ++pass) {
    for (const StampRow &r : kStamps) {
      // Pass 0 follows each row with more[0..2] and pass 1 with more[3..5], so each extra is
      // parsed right after each table stamp.
      for (const std::string &text : {r.text, more[pass * 3], more[pass * 3 + 1], more[pass * 3 + 2]}) {
        SCOPED_TRACE(text);
        QXTimeStampParser fresh;
        const auto a = shared.Parse(text);
        const auto b = fresh.Parse(text);
        ASSERT_EQ(a.has_value(), b.has_value());
        if (a) {
          EXPECT_EQ(a->TotalSeconds(), b->TotalSeconds());
        }
      }
    }
  }
}

TEST(QXDate, CalendarFields) {
  struct Row {
    Ymdhms in;
    // As the rows show, dayOfWeek runs from 1 for Sunday to 7 for Saturday, a week starts on
    // Sunday and week 1 holds 1 January, so 2000, begun on a Saturday, ends in week 54.
    int dayOfWeek, dayOfYear, week;
  } rows[] = {
      {{2004, 5, 12, 13, 45, 10}, 4, 133, 20}, // a Wednesday
      {{2005, 1, 1, 0, 0, 0}, 7, 1, 1},        // Saturday: week 1
      {{2005, 1, 2, 0, 0, 0}, 1, 2, 2},        // the next Sunday starts week 2
      {{2000, 12, 31, 0, 0, 0}, 1, 366, 54},   // leap year ending on a Sunday
      {{1970, 1, 1, 0, 0, 0}, 5, 1, 1},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.in.y * 10000 + r.in.mo * 100 + r.in.d);
    const QXDate d = QXDate::Compose(r.in.y, r.in.mo, r.in.d, r.in.h, r.in.mi, r.in.s);
    EXPECT_EQ(d.DayOfWeek(), r.dayOfWeek);
    EXPECT_EQ(d.DayOfYear(), r.dayOfYear);
    EXPECT_EQ(d.WeekOfYear(), r.week);
    const QDateTime qt = d.ToDateTime();
    EXPECT_EQ(qt.date(), QDate(r.in.y, r.in.mo, r.in.d));
    EXPECT_EQ(QXDate::FromDateTime(qt), d);
  }
  EXPECT_EQ(QXDate::Compose(2004, 3, 7, 0, 0, 0).ToText(), QStringLiteral("2004-03-07"));
  EXPECT_LT(QXDate::Compose(2004, 3, 7, 0, 0, 0), QXDate::Compose(2004, 3, 7, 0, 0, 1));
  // Day 0 of March 2004 is the leap day, and minute -1 of 1 January 2004 falls back into 2003.
  EXPECT_EQ(QXDate::Compose(2004, 3, 0, 0, 0, 0), QXDate::Compose(2004, 2, 29, 0, 0, 0));
  EXPECT_EQ(QXDate::Compose(2004, 1, 1, 0, -1, 0), QXDate::Compose(2003, 12, 31, 23, 59, 0));
}

} // namespace
