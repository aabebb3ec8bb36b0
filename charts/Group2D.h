#pragma once

#include "charts/ArcShape.h"
#include "charts/CurveShape.h"
#include "charts/RectShape.h"
#include "charts/StringShape.h"

#include <variant>
#include <vector>

using Shape2D = std::variant<RectShape, ArcShape, CurveShape, StringShape>;

/// Shapes in the order they were appended, each drawn above the ones before it, offset by the
/// group's (`X`, `Y`).
class Group2D {
public:
  double X = 0.0;
  double Y = 0.0;

  void Append(const Shape2D &shape) { myShapes.push_back(shape); }
  int Count() const { return int(myShapes.size()); }
  const Shape2D &Item(int index) const { return myShapes[size_t(index)]; }
  const std::vector<Shape2D> &Items() const { return myShapes; }
  void Clear() { myShapes.clear(); }

private:
  std::vector<Shape2D> myShapes;
};
