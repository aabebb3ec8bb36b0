#pragma once

#include "charts/Object2D.h"

/// A rectangle placed by its centre (`X`, `Y`). A negative `Width` or `Height` covers the same
/// area as its magnitude.
struct RectShape : Object2D {
  double Width = 0.0;
  double Height = 0.0;
};
