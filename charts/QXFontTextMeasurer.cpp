/*
 * Measures text with `QFontMetricsF` at the measurer's current text size rounded to whole pixels,
 * in regular weight, on the given device or on the screen. The metrics for each pixel size are
 * built on first use and reused after that.
 */
#include "charts/QXFontTextMeasurer.h"

#include "app/shared/QXValue.h"

#include <QFontMetricsF>

#include <cmath>

QXFontTextMeasurer::QXFontTextMeasurer(const QFont &font, QPaintDevice *device) : myFont(font), myDevice(device) {}

QXFontTextMeasurer::~QXFontTextMeasurer() = default;

const QFontMetricsF &QXFontTextMeasurer::Metrics() const {
  // For example, 11.4 measures at 11 pixels and 0.3 at 1, never 0.
  const int pixels = std::max(1, QXValue::SaturatingInt32(std::round(TextSize())));
  auto &slot = myMetrics[pixels];
  if (!slot) {
    QFont f = myFont;
    f.setPixelSize(pixels);
    // Weight is reset, so every measurement is of regular text.
    f.setBold(false);
    slot = myDevice ? std::make_unique<QFontMetricsF>(f, myDevice) : std::make_unique<QFontMetricsF>(f);
  }
  return *slot;
}

double QXFontTextMeasurer::StringWidth(const QString &text) const {
  return Metrics().horizontalAdvance(text);
}

double QXFontTextMeasurer::StringHeight(const QString &text, double wrapWidth) const {
  const QRectF bounds =
      Metrics().boundingRect(QRectF(0, 0, std::max(1.0, wrapWidth), 1e9), Qt::TextWordWrap | Qt::AlignLeft, text);
  // Empty text still reports one line's height.
  return std::max(bounds.height(), Metrics().height());
}
