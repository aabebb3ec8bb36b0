/*
 * Lays out child widgets from rectangles drawn for one parent size: on each resize, setGeometry
 * runs every entry through Place, which shifts or stretches the design rectangle by the size
 * difference according to its anchors. Entries pair a layout item with its rectangle and anchors,
 * and the layout owns the items it makes.
 */
#include "app/shared/QXAnchorLayout.h"

#include <QWidget>

QXAnchorLayout::QXAnchorLayout(QWidget *parent, QSize designSize) : QLayout(parent), myDesignSize(designSize) {
  setContentsMargins(0, 0, 0, 0);
  setSpacing(0);
  // The parent's size is set by its own parent (a window or a page panel), not by the form.
  setSizeConstraint(QLayout::SetNoConstraint);
}

QXAnchorLayout::~QXAnchorLayout() {
  // Deletes only the layout items; deleting a QWidgetItem leaves its widget alone.
  while (QLayoutItem *item = takeAt(0))
    delete item;
}

void QXAnchorLayout::addAnchored(QWidget *widget, const QRect &designRect, int anchors) {
  // Reparents the widget to the layout's parent widget, if it is not already there.
  addChildWidget(widget);
  myEntries.append(Entry{new QWidgetItem(widget), designRect, anchors});
  // Puts the widget at its design place at once, before the first layout pass.
  widget->setGeometry(designRect);
  invalidate();
}

// Example with design 400x300, new size 500x350 and rectangle (10,20,100,30): Left|Right makes it
// 200 wide, Right alone moves x to 110, Top|Bottom makes it 80 high, Bottom alone moves y to 70.
QRect QXAnchorLayout::Place(const QRect &designRect, int anchors, QSize designSize, QSize size) {
  const int dx = size.width() - designSize.width();
  const int dy = size.height() - designSize.height();
  QRect r = designRect;
  if ((anchors & Left) && (anchors & Right))
    r.setWidth(r.width() + dx);
  else if (anchors & Right)
    r.moveLeft(r.left() + dx);
  if ((anchors & Top) && (anchors & Bottom))
    r.setHeight(r.height() + dy);
  else if (anchors & Bottom)
    r.moveTop(r.top() + dy);
  // Shrinking below the design size can make a stretched side negative, such as width 100 with dx
  // -150; it is clamped to 0.
  if (r.width() < 0)
    r.setWidth(0);
  if (r.height() < 0)
    r.setHeight(0);
  return r;
}

void QXAnchorLayout::addItem(QLayoutItem *item) {
  // Items added without a rectangle stay where their widget is.
  const QRect rect = item->widget() ? item->widget()->geometry() : item->geometry();
  // Left|Top keeps the item at its current place whatever the new size.
  myEntries.append(Entry{item, rect, Left | Top});
}

QLayoutItem *QXAnchorLayout::itemAt(int index) const {
  return index >= 0 && index < myEntries.size() ? myEntries[index].item : nullptr;
}

QLayoutItem *QXAnchorLayout::takeAt(int index) {
  if (index < 0 || index >= myEntries.size())
    return nullptr;
  // The caller owns the returned item.
  return myEntries.takeAt(index).item;
}

int QXAnchorLayout::count() const {
  return int(myEntries.size());
}

QSize QXAnchorLayout::sizeHint() const {
  // The design size is the natural size; the minimum of 0 lets the parent shrink without limit.
  return myDesignSize;
}

QSize QXAnchorLayout::minimumSize() const {
  return QSize(0, 0);
}

void QXAnchorLayout::setGeometry(const QRect &rect) {
  QLayout::setGeometry(rect);
  // Straight to the widgets: the form's sizes win over the widgets' own size hints.
  for (const Entry &entry : std::as_const(myEntries)) {
    // Shifted by the layout's top-left, so a layout not placed at its parent's origin still lands
    // the widgets correctly.
    const QRect placed = Place(entry.designRect, entry.anchors, myDesignSize, rect.size()).translated(rect.topLeft());
    if (QWidget *widget = entry.item->widget())
      widget->setGeometry(placed);
    else
      entry.item->setGeometry(placed);
  }
}
