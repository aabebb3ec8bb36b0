#pragma once

#include "charts/Object2D.h"

/// A straight line from (`X`, `Y`) to (`X2`, `Y2`) (`Order` 0, the only order drawn), drawn with
/// its border colour, width and opacity.
struct CurveShape : Object2D {
  CurveShape() { Border = 100.0; }
  double X2 = 0.0;
  double Y2 = 0.0;
  int Order = 0;
};
