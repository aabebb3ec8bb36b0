#pragma once

#include "charts/Group2D.h"
#include "tests/support/QStringPrinter.h"

#include <QString>

#include <vector>

/// The shapes of one kind in a group, in drawing order.
template <class T> std::vector<T> ShapesOf(const Group2D &group) {
  std::vector<T> found;
  for (const Shape2D &shape : group.Items())
    if (const T *s = std::get_if<T>(&shape))
      found.push_back(*s);
  return found;
}

/// Texts of the group's string shapes, in drawing order.
inline std::vector<QString> TextsOf(const Group2D &group) {
  std::vector<QString> texts;
  for (const StringShape &s : ShapesOf<StringShape>(group))
    texts.push_back(s.Text);
  return texts;
}
