#include "dialogs/QXPeriodFieldValidator.h"

#include "app/shared/QXTools.h"
#include "dialogs/QXCalendarMonth.h"
#include "dialogs/QXPeriodPreset.h"

#include <QRegularExpression>

namespace {

// The longest text each part may hold: month, day, year.
constexpr int kPartWidths[] = {2, 2, 4};
// A leap year, so a February 29 still to get its year passes.
constexpr int kLeapYear = 2000;

bool IsDigits(const QString &text) {
  for (QChar c : text)
    if (c < QLatin1Char('0') || c > QLatin1Char('9'))
      return false;
  return true;
}

// A two-digit month or day that no further typing makes real.
bool OutOfRange(const QString &part, int last) {
  if (part.isEmpty())
    return false;
  const int value = part.toInt();
  return value > last || (part.size() == 2 && value == 0);
}

} // namespace

QValidator::State QXPeriodFieldValidator::validate(QString &input, int &) const {
  if (input.isEmpty())
    return Acceptable;
  const QStringList parts = input.split(QLatin1Char('/'));
  if (parts.size() > 3)
    return Invalid;
  for (qsizetype i = 0; i < parts.size(); ++i)
    if (!IsDigits(parts[i]) || parts[i].size() > kPartWidths[i])
      return Invalid;

  static const QRegularExpression whole(QRegularExpression::anchoredPattern(QXPeriodPreset::PeriodTextPattern()));
  if (whole.match(input).hasMatch())
    return QXTools::GetDateForUSDateString(input) ? Acceptable : Invalid;

  const QString &month = parts[0];
  if (OutOfRange(month, 12))
    return Invalid;
  if (parts.size() > 1) {
    const int monthValue = month.toInt();
    const int lastDay =
        monthValue >= 1 && monthValue <= 12 ? QXCalendarMonth::LastDayOfMontInYear(monthValue, kLeapYear) : 31;
    if (OutOfRange(parts[1], lastDay))
      return Invalid;
  }
  return Intermediate;
}
