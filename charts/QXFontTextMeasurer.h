#pragma once

#include "charts/QXTextMeasurer.h"

#include <map>
#include <memory>

class QFontMetricsF;
class QPaintDevice;

/// Measures texts in a font on a paint device (a widget, an image, a printer), the way
/// `QXGraphics2D::DrawObject` draws them there.
class QXFontTextMeasurer : public QXTextMeasurer {
public:
  /// `device` may be null: the metrics are then those of the screen. The device must outlive
  /// the measurer.
  explicit QXFontTextMeasurer(const QFont &font, QPaintDevice *device = nullptr);
  ~QXFontTextMeasurer() override;

  double StringWidth(const QString &text) const override;
  double StringHeight(const QString &text, double wrapWidth) const override;
  QFont BaseFont() const override { return myFont; }

private:
  const QFontMetricsF &Metrics() const;

  QFont myFont;
  QPaintDevice *myDevice;
  // Layouts switch between a few sizes; metrics are made once per size.
  mutable std::map<int, std::unique_ptr<QFontMetricsF>> myMetrics;
};
