/*
 * Computes the Time tab's preset periods from today's date and formats period texts, using
 * `QXCalendarMonth::Weekday` so weeks start on Sunday.
 */
#include "dialogs/QXPeriodPreset.h"

#include "dialogs/QXCalendarMonth.h"

QXPeriodPreset::Range QXPeriodPreset::RangeFor(Kind kind, const QDate &today) {
  const int weekday = QXCalendarMonth::Weekday(today);
  const QDate firstOfMonth(today.year(), today.month(), 1);
  switch (kind) {
  case kToday:
    return {today, today};
  case kYesterday:
    return {today.addDays(-1), today.addDays(-1)};
  case kThisWeek:
    // On a Wednesday (weekday 4) this is today - 3, a Sunday, to today + 3, a Saturday.
    return {today.addDays(1 - weekday), today.addDays(7 - weekday)};
  case kPreviousWeek:
    return {today.addDays(1 - weekday - 7), today.addDays(7 - weekday - 7)};
  case kThisMonth:
    return {firstOfMonth, firstOfMonth.addMonths(1).addDays(-1)};
  case kPreviousMonth:
    return {firstOfMonth.addMonths(-1), firstOfMonth.addDays(-1)};
  }
  // Only reached for a `kind` outside the enum.
  return {today, today};
}

QString QXPeriodPreset::PeriodText(const QDate &date) {
  return QStringLiteral("%1/%2/%3").arg(date.month()).arg(date.day()).arg(date.year());
}

QString QXPeriodPreset::PeriodTextPattern() {
  return QStringLiteral("\\d{1,2}/\\d{1,2}/\\d{4}");
}
