/*
 * Draws the drag cursor once into a 32 x 32 transparent image with QPainter and keeps it as a
 * pixmap for the rest of the run; the card is painted before the arrow so the arrow stays on top
 * of it.
 */
#include "app/shared/QXToolsCursors.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {

QImage DrawDragCursor() {
  QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // The picture being carried: a framed card with three bars.
  p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
  p.setBrush(QColor(0xAA, 0xCC, 0xE9));
  p.drawRect(QRectF(11.5, 13.5, 18, 14));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x18, 0x3C, 0x77));
  const int heights[] = {9, 6, 3};
  for (int i = 0; i < 3; ++i)
    p.drawRect(QRectF(14 + i * 5, 25 - heights[i], 3, heights[i]));
  // The arrow, black with a white rim, tip at (0, 0).
  QPainterPath arrow;
  // Coordinates end in .5 so the 1-pixel rim falls on whole pixels instead of blurring across two.
  arrow.moveTo(0.5, 0.5);
  arrow.lineTo(0.5, 15.5);
  arrow.lineTo(4.5, 11.5);
  arrow.lineTo(7.5, 18.0);
  arrow.lineTo(9.5, 17.0);
  arrow.lineTo(6.5, 10.5);
  arrow.lineTo(11.5, 10.5);
  arrow.closeSubpath();
  p.setPen(QPen(Qt::white, 1));
  p.setBrush(Qt::black);
  p.drawPath(arrow);
  return image;
}

} // namespace

const QPixmap &QXTools::DragCursorPicture() {
  static const QPixmap thePicture = QPixmap::fromImage(DrawDragCursor());
  return thePicture;
}
