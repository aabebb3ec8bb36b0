#pragma once

#include "details/QXDetailBar.h"

#include <QImage>

class QPainter;
class QXPictureDictionary;

/// The three pictures of a details bar: left cap, middle strip tiled once to 3500 pixels, and
/// right cap. Without all three, bars are drawn as plain filled rectangles.
class QXDetailBarPictures {
public:
  static constexpr int kStripWidth = 3500;
  /// The height of a plain bar.
  static constexpr int kPlainHeight = 12;

  QXDetailBarPictures() = default;
  /// From "blue_s.gif", "blue_m.jpg" and "blue_e.gif".
  explicit QXDetailBarPictures(const QXPictureDictionary &pictures);

  bool IsComplete() const { return !myLeft.isNull() && !myMiddle.isNull() && !myRight.isNull(); }
  const QImage &Left() const { return myLeft; }
  const QImage &Middle() const { return myMiddle; }
  const QImage &Right() const { return myRight; }
  /// The height of a bar: the middle strip's, or a plain bar's.
  int Height() const { return IsComplete() ? myMiddle.height() : kPlainHeight; }

  /// A screen bar of fraction `f` in a cell `width` wide, its top left at (x, y).
  void DrawScreenBar(QPainter &g, int x, int y, int width, double f) const;
  /// A printed bar of fraction `f` from `c2` to the page width `width`, its top at `top`.
  void DrawPrintedBar(QPainter &g, int width, int c2, int top, double f) const;

private:
  void DrawPieces(QPainter &g, int y, const QXDetailBarPieces &bar) const;

  QImage myLeft;
  QImage myMiddle;
  QImage myRight;
};
