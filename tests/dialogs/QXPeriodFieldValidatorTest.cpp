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

TEST(QXPeriodFieldValidator, KeepsToTheShapeOfAPeriodTextWithoutJudgingTheDay) {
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
      // Impossible dates stay as typed; Start tells what is wrong with them.
      {"10/45/2026", S::Acceptable},
      {"13/1/2026", S::Acceptable},
      {"2/29/2005", S::Acceptable},
      {"4/31/2009", S::Acceptable},
      {"0/5/2009", S::Acceptable},
      {"5/0/2009", S::Acceptable},
      {"12/31/0000", S::Acceptable},
      {"99/99/9999", S::Acceptable},
      // Parts still on their way, real or not.
      {"1", S::Intermediate},
      {"13", S::Intermediate},
      {"00", S::Intermediate},
      {"1/", S::Intermediate},
      {"10/45", S::Intermediate},
      {"4/31/", S::Intermediate},
      {"2/29/20", S::Intermediate},
      {"9/20/26", S::Intermediate},
      {"/7/2009", S::Intermediate}, // the month deleted to be typed again
      {"3//2009", S::Intermediate},
      // Parts too long are kept as typed, so a key past a part's width never makes another date.
      {"3/7/20091", S::Intermediate},
      {"123/1/2009", S::Intermediate},
      {"1/123/2009", S::Intermediate},
      {"9/155/2026", S::Intermediate},
      {"0009/0005/002026", S::Intermediate},
      // Not digits and "/" alone, or more than three parts.
      {"3-7-2009", S::Invalid},
      {"1/2/3/4", S::Invalid},
      {"3/7/2009 ", S::Invalid},
      {"3a", S::Invalid},
      {"+9/5/2026", S::Invalid},
      {" 9/5/2026", S::Invalid},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(Check(QString::fromLatin1(row.text)), row.state);
  }
  // Digits of other scripts are no period digits.
  EXPECT_EQ(Check(QStringLiteral("\u0663/7/2009")), S::Invalid);
}

TEST(QXPeriodFieldValidator, FaultTellsWhatKeepsATextFromBeingADate) {
  struct Row {
    const char *text;
    const char *fault; // empty: a date, or no bound
  } rows[] = {
      {"", ""},
      {"3/7/2009", ""},
      {"03/07/2009", ""},
      {"2/29/2024", ""},
      {"10/45/2026", "the day does not exist in that month"},
      {"4/31/2026", "the day does not exist in that month"},
      {"2/29/2025", "the day does not exist in that month"},
      {"5/0/2009", "the day does not exist in that month"},
      {"13/1/2026", "the month must be from 1 to 12"},
      {"0/5/2009", "the month must be from 1 to 12"},
      {"13/45/2026", "the month must be from 1 to 12"},
      {"9/20/26", "the year must have four digits"},
      {"13/1/26", "the year must have four digits"},
      {"12/31/0000", "there is no year 0000"},
      // A part of the wrong length: the year is told before the month, the month before the day.
      {"9/155/2026", "the day must have one or two digits"},
      {"9/005/2026", "the day must have one or two digits"},
      {"123/5/2026", "the month must have one or two digits"},
      {"009/05/2026", "the month must have one or two digits"},
      {"123/155/2026", "the month must have one or two digits"},
      {"9/5/20261", "the year must have four digits"},
      {"123/155/20261", "the year must have four digits"},
      {"12/345/0000", "the day must have one or two digits"},
      {"3/7", "write it as month/day/year"},
      {"3/7/", "write it as month/day/year"},
      {"/7/2009", "write it as month/day/year"},
      {"1", "write it as month/day/year"},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(QXPeriodFieldValidator::Fault(QString::fromLatin1(row.text)), QString::fromLatin1(row.fault));
  }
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
