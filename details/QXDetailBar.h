#pragma once

/// Where the three pictures of one bar go: left cap, middle strip (absent in the two-cap
/// form) and right cap, drawn in that order; x positions relative to the drawing's origin.
struct QXDetailBarPieces {
  int leftX = 0;
  bool hasMiddle = false;
  int middleX = 0;
  int middleWidth = 0;
  int rightX = 0;
};

/// The geometry of the details list's bars, on screen and on paper.
class QXDetailBar {
public:
  /// A bar in a cell `width` wide for fraction `f` with caps `leftCap` and `rightCap` wide:
  /// the two caps side by side when `width` x f is less than both caps; otherwise the left cap
  /// at 0, the middle from the left cap on, m = (width - rightCap) x f wide, the right cap at m.
  static QXDetailBarPieces Screen(int width, double f, int leftCap, int rightCap);
  /// A printed bar from `c2` to the page width `width`: the left cap at c2; the two caps side
  /// by side when (width - c2) x f is less than both caps; otherwise the middle from c2 + the
  /// left cap, m = (width - c2 - rightCap) x f wide, and the right cap at
  /// c2 + leftCap + (width - c2 - rightCap) x f - rightCap.
  static QXDetailBarPieces Printed(int width, int c2, double f, int leftCap, int rightCap);
};
