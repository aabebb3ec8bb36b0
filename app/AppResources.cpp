#include "app/AppResources.h"

#include <QBitmap>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace AppResources {

namespace {

constexpr int kLogoSize = 128;

/// A picture with white as its transparent colour.
QPixmap WhiteTransparent(const QImage &image) {
  QPixmap pixmap = QPixmap::fromImage(image);
  pixmap.setMask(pixmap.createMaskFromColor(Qt::white));
  return pixmap;
}

QImage DrawLogo() {
  QImage image(kLogoSize, kLogoSize, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x1F, 0x5F, 0xBF));
  p.drawEllipse(QRectF(4, 4, kLogoSize - 8, kLogoSize - 8));
  // Three rising bars: a log analyser's report.
  p.setBrush(QColor(0xF2, 0xF5, 0xFA));
  const int base = 96;
  const int heights[] = {24, 44, 64};
  for (int i = 0; i < 3; ++i)
    p.drawRect(QRectF(34 + i * 22, base - heights[i], 16, heights[i]));
  return image;
}

QImage DrawLogoMask() {
  QImage image(kLogoSize, kLogoSize, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  p.drawEllipse(QRectF(4, 4, kLogoSize - 8, kLogoSize - 8));
  return image;
}

QImage DrawHelp() {
  QImage image(32, 32, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x1F, 0x5F, 0xBF));
  p.drawEllipse(QRectF(1, 1, 30, 30));
  p.setPen(QColor(0xF2, 0xF5, 0xFA));
  QFont font;
  font.setPixelSize(22);
  font.setBold(true);
  p.setFont(font);
  p.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, QStringLiteral("?"));
  return image;
}

} // namespace

const QPixmap &logo() {
  static const QPixmap thePicture = WhiteTransparent(DrawLogo());
  return thePicture;
}

const QPixmap &logomask() {
  static const QPixmap thePicture = WhiteTransparent(DrawLogoMask());
  return thePicture;
}

const QPixmap &help() {
  static const QPixmap thePicture = WhiteTransparent(DrawHelp());
  return thePicture;
}

QPixmap MaskedLogo() {
  // The logo's own pixels, before white turns clear: its soft edge blends into white, so the
  // mask's soft edge fades it out cleanly. Drawing the white-transparent pixmap instead would
  // leave clear (black) pixels under the mask's partly opaque edge.
  static const QImage logoImage = DrawLogo();
  static const QImage maskImage = DrawLogoMask();
  QImage picture = logoImage.convertToFormat(QImage::Format_ARGB32);
  if (picture.isNull())
    return logo();
  // The mask is drawn at the logo's size: black keeps the logo, white clears it.
  QImage alpha = maskImage.scaled(picture.size()).convertToFormat(QImage::Format_Grayscale8);
  alpha.invertPixels();
  picture.setAlphaChannel(alpha);
  return QPixmap::fromImage(picture);
}

} // namespace AppResources
