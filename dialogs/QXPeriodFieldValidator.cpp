/*
 * Holds what a period field accepts while typing and, separately, explains why a finished text is
 * not a date. `validate` rules only on the shape of the text, using `IsDigits` on each
 * "/"-separated part. `Fault` first asks the date reader, and only when that fails walks its
 * checks in a fixed order to name the first problem.
 */
#include "dialogs/QXPeriodFieldValidator.h"

#include "app/shared/QXTools.h"

#include <QStringList>

#include <algorithm>

namespace {

// The empty part passes, so "12/" splits into "12" and "" and stays typeable.
bool IsDigits(const QString &text) {
  for (QChar c : text)
    if (c < QLatin1Char('0') || c > QLatin1Char('9'))
      return false;
  return true;
}

} // namespace

QValidator::State QXPeriodFieldValidator::validate(QString &input, int &) const {
  if (input.isEmpty())
    return Acceptable;
  const QStringList parts = input.split(QLatin1Char('/'));
  // An empty part counts as digits, so "3//2009" is only Intermediate, not Invalid.
  if (parts.size() > 3 || !std::all_of(parts.begin(), parts.end(), IsDigits))
    return Invalid;
  // Parts of any length are kept as typed, so no keystroke turns the text into another date;
  // whether it is one is told at Start.
  const bool whole = parts.size() == 3 && !parts[0].isEmpty() && parts[0].size() <= 2 && !parts[1].isEmpty() &&
                     parts[1].size() <= 2 && parts[2].size() == 4;
  return whole ? Acceptable : Intermediate;
}

QString QXPeriodFieldValidator::Fault(const QString &text) {
  if (text.isEmpty() || QXTools::GetDateForUSDateString(text))
    return QString();
  const QStringList parts = text.split(QLatin1Char('/'));
  // The order of the checks decides the message: "13/40/2009" reports the month, not the day.
  if (parts.size() != 3 ||
      std::any_of(parts.begin(), parts.end(), [](const QString &part) { return part.isEmpty() || !IsDigits(part); }))
    return QStringLiteral("write it as month/day/year");
  if (parts[2].size() != 4)
    return QStringLiteral("the year must have four digits");
  if (parts[0].size() > 2)
    return QStringLiteral("the month must have one or two digits");
  const int month = parts[0].toInt();
  if (month < 1 || month > 12)
    return QStringLiteral("the month must be from 1 to 12");
  if (parts[1].size() > 2)
    return QStringLiteral("the day must have one or two digits");
  const int year = parts[2].toInt();
  if (year == 0)
    return QStringLiteral("there is no year 0000");
  // Reached by a well-formed text naming no real day, such as "2/30/2009", and also by day 0 or
  // 00.
  return QStringLiteral("the day does not exist in that month");
}
