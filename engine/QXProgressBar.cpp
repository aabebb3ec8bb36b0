#include "engine/QXProgressBar.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

QXProgressBar::QXProgressBar(QWidget *parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void QXProgressBar::SetMaximum(int32_t maximum) {
  Maximum = maximum;
  repaint();
}

void QXProgressBar::SetValue(int32_t newValue) {
  value = std::min<double>(newValue, Maximum);
  repaint();
}

void QXProgressBar::showEvent(QShowEvent *event) {
  // The picture keeps the size the bar had when it opened.
  if (myDBuffer.isNull() && width() > 0 && height() > 0)
    myDBuffer = QImage(size(), QImage::Format_RGB888);
  QWidget::showEvent(event);
}

void QXProgressBar::paintEvent(QPaintEvent *) {
  if (myDBuffer.isNull())
    return;
  const int w = width();
  const int h = height();
  {
    QPainter p(&myDBuffer);
    p.fillRect(0, 0, w, h, QColor(0xE1, 0xEB, 0xFF));
    // A maximum of 0 or less has no meaningful ratio: the bar stays empty.
    const double ratio = Maximum > 0 ? value / Maximum : 0.0;
    const double fillWidth = std::max(0.0, w * ratio - 4);
    const int fillHeight = std::max(0, h - 4);
    // Clamp before the conversion so a huge ratio cannot overflow; the picture cuts the rest.
    const int fw = int(std::min(fillWidth, double(w) + 4));
    if (fw > 0 && fillHeight > 0)
      p.fillRect(2, 2, fw, fillHeight, QColor(0x46, 0x8A, 0xBF));
    p.setPen(QColor(0x66, 0x66, 0x66));
    p.setBrush(Qt::NoBrush);
    p.drawRect(0, 0, w - 1, h - 1);
  }
  QPainter painter(this);
  painter.drawImage(0, 0, myDBuffer);
}
