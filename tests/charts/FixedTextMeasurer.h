#pragma once

#include "charts/QXTextMeasurer.h"

/// Fixed metrics for layout tests: every character is (size - 4) pixels wide, a line is
/// (size + 2) high, so at size 9 a character is 5 wide and a line 11 high.
class FixedTextMeasurer : public QXTextMeasurer {
public:
  double StringWidth(const QString &text) const override { return double(text.size()) * (TextSize() - 4); }
  double StringHeight(const QString &, double) const override { return TextSize() + 2; }
  QFont BaseFont() const override { return QFont(); }
};
