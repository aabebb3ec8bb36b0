#pragma once

#include "charts/Object2D.h"

#include <QString>

/// One line of text in `FillColor`: `X` is the horizontal centre of the text and `Y` its
/// baseline. `TextSize` is in pixels.
struct StringShape : Object2D {
  static constexpr double kDefaultTextSize = 11.0;
  QString Text;
  double TextSize = kDefaultTextSize;
  bool Bold = false;
};
