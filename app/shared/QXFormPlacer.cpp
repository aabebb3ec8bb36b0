#include "app/shared/QXFormPlacer.h"

#include <QEvent>
#include <QWidget>

QXFormPlacer::QXFormPlacer(QWidget *window, QSize designSize)
    : QObject(window), myWindow(window), myDesignSize(designSize) {
  window->installEventFilter(this);
}

void QXFormPlacer::Place(QWidget *control, const QRect &designed, int edges) {
  myPlaced.push_back({control, designed, edges});
  PlaceOne(myPlaced.back());
}

void QXFormPlacer::LayOut() {
  for (const Placed &placed : myPlaced)
    PlaceOne(placed);
}

void QXFormPlacer::PlaceOne(const Placed &placed) const {
  const int dw = myWindow->width() - myDesignSize.width();
  const int dh = myWindow->height() - myDesignSize.height();
  QRect r = placed.designed;
  if ((placed.edges & kLeft) && (placed.edges & kRight))
    r.setWidth(r.width() + dw);
  else if (placed.edges & kRight)
    r.translate(dw, 0);
  if ((placed.edges & kTop) && (placed.edges & kBottom))
    r.setHeight(r.height() + dh);
  else if (placed.edges & kBottom)
    r.translate(0, dh);
  // A control on a tab page: pages that were never shown still sit at the origin of their
  // panel's stack, so mapping through the parents gives the page's place.
  QWidget *parent = placed.control->parentWidget();
  if (parent && parent != myWindow)
    r.translate(-parent->mapTo(myWindow, QPoint(0, 0)));
  placed.control->setGeometry(r);
}

bool QXFormPlacer::eventFilter(QObject *watched, QEvent *event) {
  if (watched == myWindow && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
    LayOut();
  return QObject::eventFilter(watched, event);
}
