#pragma once

#include <QString>
#include <QtGlobal>

/// Measures texts for layouts that are computed without a window: a Qt one on the device drawn
/// on, a fixed-metric fake in tests. Sizes are text sizes in pixels (units of the device).
class QXTextMeasurer {
public:
  virtual ~QXTextMeasurer() = default;
  /// The width of `text` laid out on one line at text size `size`.
  virtual qreal TextWidth(const QString &text, int size) const = 0;
  /// The height of one line of text ("Hh") at text size `size`.
  virtual qreal LineHeight(int size) const = 0;
};
