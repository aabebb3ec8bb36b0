#pragma once

#include <QValidator>

/// The validator of a period field: typing is held to digits and at most two "/" and is not
/// judged further, so the field keeps what the user typed, parts of any length and a date that
/// names no real day included; `Fault` tells at Start what keeps such a text from being a date.
/// The empty text is accepted: the period has no bound on that side. Texts the program writes
/// are not checked.
class QXPeriodFieldValidator : public QValidator {
public:
  using QValidator::QValidator;
  State validate(QString &input, int &pos) const override;

  /// What keeps `text` from being a period date, as the end of a sentence ("the month must be
  /// from 1 to 12"); empty when it is one (`QXTools::GetDateForUSDateString` reads it) or empty.
  static QString Fault(const QString &text);
};
