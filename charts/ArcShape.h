#pragma once

#include "charts/Object2D.h"

/// A pie slice of the ellipse `Width` x `Height` centred at (`X`, `Y`), from `StartAngle` over
/// `ArcAngle` in radians. An angle θ points in the direction (cos θ, sin θ) with y growing
/// downward, so positive angles turn clockwise on screen. `Segments` > 0 draws the rim as that
/// many straight pieces, 0 as a smooth curve.
struct ArcShape : Object2D {
  double Width = 0.0;
  double Height = 0.0;
  double StartAngle = 0.0;
  double ArcAngle = 0.0;
  int Segments = 0;
};
