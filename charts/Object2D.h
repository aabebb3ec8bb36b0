#pragma once

#include <cstdint>

/// What every chart shape has: its place and its colours. Colours are 24-bit RGB values;
/// `Fill` and `Border` are opacities in percent (0 draws nothing of that part).
struct Object2D {
  double X = 0.0;
  double Y = 0.0;
  uint32_t FillColor = 0x000000;
  uint32_t BorderColor = 0x000000;
  double BorderWidth = 1.0;
  double Fill = 100.0;
  double Border = 0.0;
};
