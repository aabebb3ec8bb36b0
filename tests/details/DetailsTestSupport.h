#pragma once

#include "charts/QXTextMeasurer.h"
#include "tests/support/QStringPrinter.h"

#include <QString>

/// Fixed metrics: a character is half the text size wide, a line is the text size plus 3 high.
class FakeTextMeasurer : public QXTextMeasurer {
public:
  double StringWidth(const QString &text) const override { return text.size() * TextSize() / 2.0; }
  double StringHeight(const QString &, double) const override { return TextSize() + 3; }
  QFont BaseFont() const override { return {}; }
};
