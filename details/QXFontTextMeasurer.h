#pragma once

#include "details/QXTextMeasurer.h"

#include <QFont>

class QPaintDevice;

/// Measures in a base font set to the asked pixel size, on a given paint device.
class QXFontTextMeasurer : public QXTextMeasurer {
public:
  /// `device` may be null (the screen's metrics); it must outlive the measurer.
  QXFontTextMeasurer(const QFont &base, QPaintDevice *device);

  /// The base font at pixel size `size`.
  QFont FontOfSize(int size) const;

  qreal TextWidth(const QString &text, int size) const override;
  qreal LineHeight(int size) const override;

private:
  QFont myBase;
  QPaintDevice *myDevice;
};
