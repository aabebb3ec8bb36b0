#pragma once

#include <QValidator>

/// The validator of a period field: a month/day/year text (one or two digits for month and
/// day, four for the year) is accepted only when it names a real calendar day, and a partial
/// text only while it can still become one ("2/3" may, "2/30" and "13/" never can). The empty
/// text is accepted: the period has no bound on that side. Texts the program writes are not
/// checked.
class QXPeriodFieldValidator : public QValidator {
public:
  using QValidator::QValidator;
  State validate(QString &input, int &pos) const override;
};
