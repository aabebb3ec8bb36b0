#include "app/shared/QXToolsFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(QXToolsFormat, MasksOfTheWindowsAndCharts) {
  struct Row {
    double number;
    const char *mask;
    const char *text;
  } rows[] = {
      // Grid labels: zero is never blank.
      {0, "#####", "0"},
      {5, "#####", "5"},
      {3.75, "#####", "4"},
      {1.25, "#####", "1"},
      {2.5, "#####", "3"}, // half away from zero
      {1234567, "#####", "1234567"},
      // Index labels.
      {0, "\\[000\\]", "[000]"},
      {7, "\\[000\\]", "[007]"},
      {1234, "\\[000\\]", "[1234]"},
      // Kilobytes of the progress window: no leading zero, two decimals.
      {0, "###,###.00", ".00"},
      {0.0986328125, "###,###.00", ".10"},
      {99.5, "###,###.00", "99.50"},
      {1024, "###,###.00", "1,024.00"},
      {1234567.891, "###,###.00", "1,234,567.89"}, // more digits than places
      // Hits and traffic of the totals page.
      {0, "###,###,###,###,###", "0"},
      {999, "###,###,###,###,###", "999"},
      {1000, "###,###,###,###,###", "1,000"},
      {1234567890123.0, "###,###,###,###,###", "1,234,567,890,123"},
      {1.5, "##,###,###,###,###,###,###.000", "1.500"},
      {1024, "##,###,###,###,###,###,###.000", "1,024.000"},
      {0.5, "##,###,###,###,###,###.000", ".500"},
      // Property-list reals: at least one decimal, trailing zeros dropped.
      {3, "-#.0##############", "3.0"},
      {2.5, "-#.0##############", "2.5"},
      {-2.5, "-#.0##############", "-2.5"},
      {512.75, "-#.0##############", "512.75"},
      // Signs.
      {-1234.5, "#,###.0", "-1,234.5"},
      {-0.25, "#.00", "-.25"},
      {-0.001, "#.00", ".00"}, // rounds to zero: no sign
      {-5, "\\[000\\]", "[-005]"},
      {5, "+#", "+5"},
      {-5, "+#", "-5"},
      {-5, "#-", "5-"},
      // Literals, escapes and odd masks.
      {42, "#\\#", "42#"},
      {42, "# items", "42 items"},
      {42, "", "42"},
      {0, "", "0"},
      {42, "\\", "42"},
      {12.345, "0.0.0", "12.3.5"}, // only the first point is the decimal point
      {5, "00#", "005"},
      {5, "#0#", "05"},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(std::string(row.mask) + " " + std::to_string(row.number));
    EXPECT_EQ(QXTools::Format(row.number, QString::fromLatin1(row.mask)), QString::fromLatin1(row.text));
  }
}

TEST(QXToolsFormat, NonFiniteNumbers) {
  EXPECT_EQ(QXTools::Format(std::nan(""), QStringLiteral("#####")), QStringLiteral("NaN"));
  EXPECT_EQ(QXTools::Format(std::numeric_limits<double>::infinity(), QStringLiteral("#")), QStringLiteral("INF"));
  EXPECT_EQ(QXTools::Format(-std::numeric_limits<double>::infinity(), QStringLiteral("#")), QStringLiteral("-INF"));
}

TEST(QXToolsFormat, Str) {
  struct Row {
    double number;
    const char *text;
  } rows[] = {
      {0, "0"},     {-0.0, "0"},  {12, "12"},      {-3, "-3"},       {2147483648.0, "2147483648"},
      {2.5, "2.5"}, {0.1, "0.1"}, {1e15, "1e+15"}, {-1.25, "-1.25"}, {123456789012345.0, "123456789012345"},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(QXTools::Str(row.number), QString::fromLatin1(row.text));
  }
}

} // namespace
