/*
 * Draws a ring of twelve spokes whose shading moves one spoke on each timer tick. The timer runs
 * only between show and hide events, and each tick advances myStep and schedules a repaint that
 * paints the ring from that step.
 */
#include "app/shared/QXProgressWheel.h"

#include <QPainter>
#include <QTimer>

namespace {
constexpr int kSpokes = 12;
// Twelve steps of 80 ms make one full turn in 960 ms.
constexpr int kIntervalMs = 80;
} // namespace

QXProgressWheel::QXProgressWheel(QWidget *parent) : QWidget(parent), myTimer(new QTimer(this)) {
  myTimer->setInterval(kIntervalMs);
  connect(myTimer, &QTimer::timeout, this, [this] {
    myStep = (myStep + 1) % kSpokes;
    update();
  });
}

void QXProgressWheel::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Works on the shorter side, so the wheel stays round in any widget shape. Spokes run from 22%
  // to 45% of that side out from the centre.
  const qreal side = qMin(width(), height());
  p.translate(width() / 2.0, height() / 2.0);
  const QColor ink = palette().color(QPalette::WindowText);
  for (int i = 0; i < kSpokes; ++i) {
    QColor c = ink;
    // The newest spoke is darkest, the ones behind it fade out.
    c.setAlphaF(1.0 - ((myStep - i + kSpokes) % kSpokes) / qreal(kSpokes));
    p.setPen(QPen(c, qMax(1.5, side / 10), Qt::SolidLine, Qt::RoundCap));
    p.save();
    p.rotate(i * 360.0 / kSpokes);
    p.drawLine(QPointF(0, -side * 0.22), QPointF(0, -side * 0.45));
    p.restore();
  }
}

// The timer starts on show and stops on hide, so a hidden wheel uses no ticks.
void QXProgressWheel::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  myTimer->start();
}

void QXProgressWheel::hideEvent(QHideEvent *event) {
  myTimer->stop();
  QWidget::hideEvent(event);
}
