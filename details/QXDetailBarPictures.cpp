/*
 * Loads the bar pictures and tiles the middle piece into one wide strip. Screen and printed bars
 * are drawn from QXDetailBar's geometry. When any of the three pictures is missing, a rectangle
 * filled with kPlainBar is drawn instead. Screen geometry is relative to the cell, so it is
 * shifted by the cell's x. Printed geometry already carries page positions.
 */
#include "details/QXDetailBarPictures.h"

#include "app/shared/QXToolsPictures.h"

#include <QPainter>

namespace {
constexpr QRgb kPlainBar = 0x6BB0F6;
}

QXDetailBarPictures::QXDetailBarPictures(const QXPictureDictionary &pictures)
    : myLeft(pictures.Value(QStringLiteral("blue_s.gif"))), myRight(pictures.Value(QStringLiteral("blue_e.gif"))) {
  const QImage piece = pictures.Value(QStringLiteral("blue_m.jpg"));
  // A null or zero-width piece leaves myMiddle null, so IsComplete is false and every bar is drawn
  // plain; it also keeps the tiling loop from stepping by zero.
  if (piece.isNull() || piece.width() <= 0)
    return;
  // Tiled once, so that the middle of every bar is one picture draw.
  myMiddle = QImage(kStripWidth, piece.height(), piece.format());
  myMiddle.fill(Qt::transparent);
  QPainter g(&myMiddle);
  for (int x = 0; x < kStripWidth; x += piece.width())
    g.drawImage(x, 0, piece);
}

void QXDetailBarPictures::DrawPieces(QPainter &g, int y, const QXDetailBarPieces &bar) const {
  g.drawImage(bar.leftX, y, myLeft);
  if (bar.hasMiddle && bar.middleWidth > 0) {
    // The strip is cropped to the bar's middle, not scaled.
    const int w = std::min(bar.middleWidth, myMiddle.width());
    g.drawImage(QRect(bar.middleX, y, w, myMiddle.height()), myMiddle, QRect(0, 0, w, myMiddle.height()));
  }
  g.drawImage(bar.rightX, y, myRight);
}

void QXDetailBarPictures::DrawScreenBar(QPainter &g, int x, int y, int width, double f) const {
  if (!IsComplete()) {
    const int w = int(width * f);
    if (w > 0)
      g.fillRect(QRect(x, y, w, kPlainHeight), QColor::fromRgb(kPlainBar));
    return;
  }
  QXDetailBarPieces bar = QXDetailBar::Screen(width, f, myLeft.width(), myRight.width());
  // Screen returns positions from the cell's left edge; adding x places every piece in view
  // coordinates.
  bar.leftX += x;
  bar.middleX += x;
  bar.rightX += x;
  DrawPieces(g, y, bar);
}

void QXDetailBarPictures::DrawPrintedBar(QPainter &g, int width, int c2, int top, double f) const {
  if (!IsComplete()) {
    const int w = int((width - c2) * f);
    if (w > 0)
      g.fillRect(QRect(c2, top, w, kPlainHeight), QColor::fromRgb(kPlainBar));
    return;
  }
  DrawPieces(g, top, QXDetailBar::Printed(width, c2, f, myLeft.width(), myRight.width()));
}
