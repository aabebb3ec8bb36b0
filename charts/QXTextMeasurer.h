#pragma once

#include "app/shared/QXToolsTruncateMeasured.h"

#include <QFont>
#include <QString>

/// The measuring side of a drawing context: the chart layout measures every text through it
/// at the context's current text size, so a layout can be computed without a screen.
class QXTextMeasurer {
public:
  virtual ~QXTextMeasurer() = default;

  /// The size, in pixels, at which later measurements are taken.
  void SetTextSize(double size) { myTextSize = size; }
  double TextSize() const { return myTextSize; }

  /// Width of the text on one line at the current size.
  virtual double StringWidth(const QString &text) const = 0;
  /// Height of the text wrapped at `wrapWidth` pixels at the current size.
  virtual double StringHeight(const QString &text, double wrapWidth) const = 0;
  /// The font text shapes of this context are drawn in (the size is set per shape).
  virtual QFont BaseFont() const = 0;

  /// The text at the current size shortened with "..." until it is narrower than `width`
  /// (`QXTools::TruncateMeasured`, strict).
  QString TruncateStrict(const QString &text, double width) const {
    return QXTools::TruncateMeasured(text, width, /*strict=*/true, [this](const QString &s) { return StringWidth(s); });
  }

private:
  double myTextSize = 12.0;
};
