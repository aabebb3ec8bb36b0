/*
 * Keeps each control at its designed rectangle, shifted or stretched by how much the form has
 * grown since its designed size. `Place` records a control, watches every container between it and
 * the form, and lays the control out at once. After that, the event filter lays out all controls
 * again on each resize and on each move of a watched container.
 */
#include "app/shared/QXFormLayout.h"

#include <QEvent>
#include <QStackedWidget>
#include <QWidget>

QXFormLayout::QXFormLayout(QWidget *form, QSize designed) : QObject(form), myForm(form), myDesigned(designed) {
  form->installEventFilter(this);
}

// With a designed rectangle of (10, 10, 100, 20) and a delta of (50, 0), edges `L|R` give a width
// of 150, `R` alone moves x to 60, and `L` alone changes nothing.
QRect QXFormLayout::Follow(const QRect &designed, int edges, QSize delta) {
  QRect r = designed;
  if ((edges & kLeft) && (edges & kRight))
    r.setWidth(r.width() + delta.width());
  else if (edges & kRight)
    r.translate(delta.width(), 0);
  if ((edges & kTop) && (edges & kBottom))
    r.setHeight(r.height() + delta.height());
  else if (edges & kBottom)
    r.translate(0, delta.height());
  return r;
}

void QXFormLayout::Place(QWidget *control, const QRect &designed, int edges) {
  myPlaced.push_back({control, designed, edges});
  // A page of a tab panel moves within the form when the panel lays itself out.
  for (QWidget *w = control->parentWidget(); w && w != myForm; w = w->parentWidget())
    Watch(w);
  LayOutOne(control, designed, edges);
}

// Duplicates are skipped, so each container gets only one event filter however many controls it
// holds.
void QXFormLayout::Watch(QWidget *container) {
  for (const QPointer<QWidget> &w : myWatched)
    if (w == container)
      return;
  myWatched.emplace_back(container);
  container->installEventFilter(this);
}

void QXFormLayout::LayOutOne(QWidget *control, const QRect &designed, int edges) {
  if (!control)
    return;
  QRect r = Follow(designed, edges, myForm->size() - myDesigned);
  QWidget *parent = control->parentWidget();
  // Designed places are in form coordinates, so the rectangle is shifted into the parent's
  // coordinates by the parent's offset within the form.
  if (parent && parent != myForm) {
    // All pages of a stack share its origin; a page not shown may not have been placed yet.
    QWidget *origin = qobject_cast<QStackedWidget *>(parent->parentWidget()) ? parent->parentWidget() : parent;
    r.translate(-origin->mapTo(myForm, QPoint(0, 0)));
  }
  control->setGeometry(r);
}

void QXFormLayout::LayOut() {
  for (const Placed &p : myPlaced)
    LayOutOne(p.control, p.designed, p.edges);
}

bool QXFormLayout::eventFilter(QObject *watched, QEvent *event) {
  // A move of the form itself changes nothing inside it; only resizes and moves of inner
  // containers shift the controls.
  if (event->type() == QEvent::Resize || (event->type() == QEvent::Move && watched != myForm))
    LayOut();
  return QObject::eventFilter(watched, event);
}
