#include "app/shared/QXProgressWheel.h"

#include <QPainter>
#include <QTimer>

static constexpr int kSpokes = 12;

QXProgressWheel::QXProgressWheel(QWidget *parent) : QWidget(parent), myTimer(new QTimer(this)) {
  myTimer->setInterval(80);
  connect(myTimer, &QTimer::timeout, this, [this] {
    myStep = (myStep + 1) % kSpokes;
    update();
  });
}

void QXProgressWheel::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  myTimer->start();
}

void QXProgressWheel::hideEvent(QHideEvent *event) {
  QWidget::hideEvent(event);
  myTimer->stop();
}

void QXProgressWheel::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal side = qMin(width(), height());
  painter.translate(width() / 2.0, height() / 2.0);
  QPen pen(palette().color(QPalette::WindowText));
  pen.setWidthF(qMax(1.5, side / 10.0));
  pen.setCapStyle(Qt::RoundCap);
  for (int i = 0; i < kSpokes; ++i) {
    // The spoke at the current step is darkest; the ones behind it fade out.
    const int age = (myStep - i + kSpokes) % kSpokes;
    QColor color = pen.color();
    color.setAlphaF(1.0 - 0.8 * age / (kSpokes - 1));
    pen.setColor(color);
    painter.setPen(pen);
    painter.save();
    painter.rotate(i * 360.0 / kSpokes);
    painter.drawLine(QPointF(0, -side * 0.22), QPointF(0, -side * 0.45));
    painter.restore();
  }
}
