#include "dialogs/QXPeriodFieldValidator.h"
#include "dialogs/QXCalendarMonth.h"
#include "dialogs/QXPeriodPreset.h"

#include <gtest/gtest.h>

namespace {

QValidator::State Check(const QString &text) {
  QXPeriodFieldValidator validator;
  QString input = text;
  int pos = int(input.size());
  return validator.validate(input, pos);
}

} // namespace

TEST(QXPeriodFieldValidator, AcceptsRealDaysOnlyAndPartsThatCanStillBecomeOne) {
  using S = QValidator::State;
  struct Row {
    const char *text;
    S state;
  } rows[] = {
      {"", S::Acceptable}, // no bound on that side
      {"3/7/2009", S::Acceptable},
      {"03/15/2009", S::Acceptable},
      {"2/29/2004", S::Acceptable},
      {"12/31/2008", S::Acceptable},
      // Impossible dates, which would roll over into another day.
      {"10/45/2026", S::Invalid},
      {"2/29/2005", S::Invalid},
      {"4/31/2009", S::Invalid},
      {"0/5/2009", S::Invalid},
      {"5/0/2009", S::Invalid},
      {"12/31/0000", S::Invalid},
      // A part that no further typing makes real is refused at once.
      {"13", S::Invalid},
      {"00", S::Invalid},
      {"10/45", S::Invalid},
      {"2/30", S::Invalid},
      {"4/31/", S::Invalid},
      {"1/00", S::Invalid},
      // Parts still on their way.
      {"1", S::Intermediate},
      {"0", S::Intermediate},
      {"1/", S::Intermediate},
      {"1/31", S::Intermediate},
      {"2/29/20", S::Intermediate},
      {"3/7/09", S::Intermediate},
      {"/7/2009", S::Intermediate}, // the month deleted to be typed again
      // Not the shape of a period text.
      {"3/7/20091", S::Invalid},
      {"123/1/2009", S::Invalid},
      {"3-7-2009", S::Invalid},
      {"1/2/3/4", S::Invalid},
      {"3/7/2009 ", S::Invalid},
      {"3a", S::Invalid},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(Check(QString::fromLatin1(row.text)), row.state);
  }
  // Digits of other scripts are no period digits.
  EXPECT_EQ(Check(QStringLiteral("\u0663/7/2009")), S::Invalid);
}

TEST(QXPeriodFieldValidator, AcceptsEveryTextThePresetsAndThePickerWrite) {
  for (int k = QXPeriodPreset::kToday; k <= QXPeriodPreset::kPreviousMonth; ++k)
    for (const QDate &today : {QDate(2009, 11, 30), QDate(2008, 3, 1), QDate(2009, 1, 1)}) {
      const auto range = QXPeriodPreset::RangeFor(QXPeriodPreset::Kind(k), today);
      EXPECT_EQ(Check(QXPeriodPreset::PeriodText(range.start)), QValidator::Acceptable);
      EXPECT_EQ(Check(QXPeriodPreset::PeriodText(range.end)), QValidator::Acceptable);
    }
  EXPECT_EQ(Check(QXCalendarMonth::DateText(2008, 2, 29)), QValidator::Acceptable);
  EXPECT_EQ(Check(QXCalendarMonth::DateText(2011, 12, 12)), QValidator::Acceptable);
}
