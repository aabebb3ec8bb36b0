#pragma once

#include <QDate>
#include <QString>

/// The six preset periods of the Time tab as pure functions of today, and the texts of a
/// period. Weeks run from Sunday to Saturday.
class QXPeriodPreset {
public:
  enum Kind { kToday, kYesterday, kThisWeek, kPreviousWeek, kThisMonth, kPreviousMonth };

  struct Range {
    QDate start;
    QDate end;
  };
  /// The first and the last day of the preset period around `today`.
  static Range RangeFor(Kind kind, const QDate &today);

  /// "M/D/YYYY": numbers without leading zeros (7 March 2009 is "3/7/2009").
  static QString PeriodText(const QDate &date);
  /// Matches a whole period text in either form the system writes, M/D/YYYY or MM/DD/YYYY
  /// (one or two digits for month and day, four for the year); a period field's validator.
  static QString PeriodTextPattern();
};
