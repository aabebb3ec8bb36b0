/*
 * Paints one waypoint node from its counts on each paint event. The URL is centred at the top,
 * with two half-width columns below: previous pages on the left and next pages on the right, each
 * row a count and a URL. Setting a node or the sizing flag only schedules a repaint.
 */
#include "results/QXWayPointCanvas.h"

#include <QPainter>

QXWayPointCanvas::QXWayPointCanvas(QWidget *parent) : QWidget(parent) {}

void QXWayPointCanvas::ShowWayPoint(QXPathWaypointRef node) {
  myWayPoint = std::move(node);
  UpdateMap();
}

void QXWayPointCanvas::UpdateMap() {
  update();
}

void QXWayPointCanvas::SetRelativeHistoSizing(bool relative) {
  myUseRelativeSizing = relative;
  update();
}

void QXWayPointCanvas::paintEvent(QPaintEvent *) {
  QPainter p(this);
  // The frame is one pixel smaller on the right and bottom, so its lines fall inside the widget.
  const QRect frame = rect().adjusted(0, 0, -1, -1);
  if (!myWayPoint) {
    setToolTip(QStringLiteral("Select a site first and then a page to visualize path informaton"));
    p.fillRect(rect(), QColor(0xDD, 0xDD, 0xDD));
    p.setPen(QColor(0x88, 0x88, 0x88));
    p.drawRect(frame);
    return;
  }
  p.fillRect(rect(), Qt::white);
  p.setPen(QColor(0x88, 0x88, 0x88));
  p.drawRect(frame);
  p.setPen(QColor(0x11, 0x11, 0x11));
  const int line = fontMetrics().height();
  p.drawText(QRect(0, 4, width(), line), Qt::AlignHCenter, myWayPoint->URLText());
  const int half = width() / 2;
  const auto column = [&](const QXWaypointCounts &counts, int left, const QString &caption) {
    // Captions sit 8 pixels plus two lines from the top, under the URL line.
    int y = 8 + 2 * line;
    p.drawText(QRect(left + 8, y, half - 16, line), Qt::AlignLeft, caption);
    for (int i = 0; i < counts.Count() && y + 2 * line < height(); ++i) {
      y += line;
      const QString text =
          QString::number(qint64(counts.CountAt(i))) + QStringLiteral("  ") + counts.Node(i)->URLText();
      p.drawText(QRect(left + 8, y, half - 16, line), Qt::AlignLeft, text);
    }
  };
  column(myWayPoint->myFromNodesCount, 0, QStringLiteral("Previous"));
  column(myWayPoint->myToNodesCount, half, QStringLiteral("Next"));
}
