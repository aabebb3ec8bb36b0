#pragma once

#include "details/QXTextMeasurer.h"

#include <QString>

#include <ostream>

/// Fixed metrics: a character is half the text size wide, a line is the text size plus 3 high.
class FakeTextMeasurer : public QXTextMeasurer {
public:
  qreal TextWidth(const QString &text, int size) const override { return text.size() * size / 2.0; }
  qreal LineHeight(int size) const override { return size + 3; }
};

// Readable texts in failure messages.
inline void PrintTo(const QString &text, std::ostream *os) {
  *os << '"' << text.toStdString() << '"';
}
