/*
 * Implements QXTextMeasurer by measuring with a copy of the base font at the asked pixel size, on
 * the given device or, when there is none, with default metrics.
 */
#include "details/QXFontTextMeasurer.h"

#include <QFontMetrics>
#include <QFontMetricsF>

QXFontTextMeasurer::QXFontTextMeasurer(const QFont &base, QPaintDevice *device) : myBase(base), myDevice(device) {}

QFont QXFontTextMeasurer::FontOfSize(int size) const {
  QFont font = myBase;
  // The size is a pixel size, not a point size, so it is in device units.
  font.setPixelSize(size);
  return font;
}

qreal QXFontTextMeasurer::TextWidth(const QString &text, int size) const {
  const QFont font = FontOfSize(size);
  // Widths keep their fractional part, unlike LineHeight.
  return myDevice ? QFontMetricsF(font, myDevice).horizontalAdvance(text) : QFontMetricsF(font).horizontalAdvance(text);
}

qreal QXFontTextMeasurer::LineHeight(int size) const {
  // Whole pixels, so rows and bars stay on the pixel grid.
  const QFont font = FontOfSize(size);
  return myDevice ? QFontMetrics(font, myDevice).height() : QFontMetrics(font).height();
}
