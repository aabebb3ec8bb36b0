/*
 * Places the three pieces of one bar, the left cap, the middle strip and the right cap, either
 * inside a screen cell or on a printed row that starts at c2.
 */
#include "details/QXDetailBar.h"

QXDetailBarPieces QXDetailBar::Screen(int width, double f, int leftCap, int rightCap) {
  QXDetailBarPieces bar;
  if (width * f < leftCap + rightCap) {
    bar.rightX = leftCap;
    return bar;
  }
  // For example, width 200, f 0.5 and a right cap 10 wide give m = (200 - 10) x 0.5 = 95, so the
  // middle starts after the left cap and the right cap sits at 95.
  const int m = int((width - rightCap) * f);
  bar.hasMiddle = true;
  bar.middleX = leftCap;
  bar.middleWidth = m;
  bar.rightX = m;
  return bar;
}

QXDetailBarPieces QXDetailBar::Printed(int width, int c2, double f, int leftCap, int rightCap) {
  QXDetailBarPieces bar;
  bar.leftX = c2;
  if ((width - c2) * f < leftCap + rightCap) {
    bar.rightX = c2 + leftCap;
    return bar;
  }
  bar.hasMiddle = true;
  bar.middleX = c2 + leftCap;
  bar.middleWidth = int((width - c2 - rightCap) * f);
  bar.rightX = int(c2 + leftCap + (width - c2 - rightCap) * f - rightCap);
  return bar;
}
