// What the user does with the chart view: the chart-type buttons, dragging the chart out,
// the context menu and copying.
#include "charts/QXChartingCanvas.h"

#include "app/shared/ChartingMenuBar.h"
#include "app/shared/QXPictureDrag.h"
#include "app/shared/QXToolsCursors.h"
#include "charts/QXFontTextMeasurer.h"
#include "charts/chartingPicture.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>

// The button's distance from the right edge is recovered from `ButtonFrame` (164, 124 or 84). For
// w = 400 and the bar button (offset 84), a press switches only for x 317 to 345 and y 3 to 19.
bool QXChartingCanvas::MouseDown(int x, int y) {
  const int w = width();
  // Strict bounds: a frame's edges, its right five columns and bottom two rows do not switch.
  const auto inside = [x, y, w](int offset) { return w - offset < x && x < w - offset + 30 && 2 < y && y < 20; };
  for (int32_t type : {3, 1, 2}) {
    const int offset = w - ButtonFrame(type, w).x();
    if (inside(offset)) {
      // `SetChartType` recomputes the range and repaints. Returning false keeps a drag from being
      // armed on a button.
      SetChartType(type);
      return false;
    }
  }
  return true;
}

void QXChartingCanvas::mousePressEvent(QMouseEvent *event) {
  // Every press clears the old press point first, so only a left press that lands off the buttons
  // can arm a drag.
  myPressAt.reset();
  if (event->button() != Qt::LeftButton)
    return;
  const QPoint at = event->position().toPoint();
  if (MouseDown(at.x(), at.y()))
    myPressAt = at;
}

void QXChartingCanvas::mouseMoveEvent(QMouseEvent *event) {
  if (!myPressAt || !(event->buttons() & Qt::LeftButton))
    return;
  // The drag starts only once the pointer has moved the platform's drag distance (Manhattan
  // length) with the left button still held.
  if ((event->position().toPoint() - *myPressAt).manhattanLength() < QApplication::startDragDistance())
    return;
  // The press point is cleared before the blocking drag, so moves after the drop cannot start
  // another one.
  myPressAt.reset();
  StartDrag();
}

void QXChartingCanvas::mouseReleaseEvent(QMouseEvent *) {
  myPressAt.reset();
}

QImage QXChartingCanvas::DragPicture() {
  if (!myChartingPicture)
    return QImage();
  myChartingPicture->SetReferenceGraphics(myMeasurer.get());
  // The picture is laid out at the view's size with shift 0, whatever the scroll position.
  myChartingPicture->SetWidthAndHeight(width(), height());
  return myChartingPicture->GetChartImage(0);
}

void QXChartingCanvas::StartDrag() {
  const QImage picture = DragPicture();
  if (picture.isNull())
    return;
  // The drag is parented to this view. `exec` blocks until the drop and offers only a copy,
  // although a cursor is also set for a move.
  auto *drag = new QXPictureDrag(this, picture);
  const QPixmap cursor = QXTools::DragCursorPicture();
  for (Qt::DropAction action : {Qt::CopyAction, Qt::MoveAction})
    drag->setDragCursor(cursor, action);
  drag->exec(Qt::CopyAction);
}

void QXChartingCanvas::CopyChart() {
  if (!myChartingPicture)
    return;
  myChartingPicture->SetReferenceGraphics(myMeasurer.get());
  // The chart as it shows, at the view's size and the scroll bar's position: a view on a page
  // not shown yet has had no resize event to hand its size to the chart.
  myChartingPicture->SetWidthAndHeight(width(), height());
  // The same negative shift as `paintEvent` uses, so the copy matches what is on screen.
  myChartingPicture->myLeftShift = -ScrollValue();
  myChartingPicture->copyChart();
}

void QXChartingCanvas::SetCMMenu(QXTargetedCMMenu *menu) {
  myCMMenu = menu;
}

void QXChartingCanvas::SetDetailsHandler(std::function<void()> handler) {
  myDetailsHandler = std::move(handler);
}

void QXChartingCanvas::HandleAction(QObject *, const QString &action) {
  // Only these two exact texts act; the sender is ignored.
  if (action == QLatin1String("Copy to clipboard"))
    CopyChart();
  else if (action == QLatin1String("Details...") && myDetailsHandler)
    myDetailsHandler();
}

bool QXChartingCanvas::ConstructContextualMenu(QMenu *base, int, int) {
  ChartingMenuBar *menuBar = ChartingMenuBar::Instance();
  // "Details..." and its separator appear only when the chart has at least one entry; "Copy"
  // always appears.
  if (myChartingPicture && myChartingPicture->GetNrOfValues() > 0) {
    base->addAction(menuBar->Item(QStringLiteral("UntitledDetails")));
    base->addAction(menuBar->Item(QStringLiteral("UntitledSeparator")));
  }
  base->addAction(menuBar->Item(QStringLiteral("UntitledCopy")));
  return true;
}

bool QXChartingCanvas::ContextualMenuAction(QAction *item) {
  ChartingMenuBar *menuBar = ChartingMenuBar::Instance();
  // The chosen action is compared by pointer with the shared menu bar's items, then handled
  // through the same text path as `HandleAction`.
  if (item && item == menuBar->Item(QStringLiteral("UntitledDetails")))
    HandleAction(nullptr, QStringLiteral("Details..."));
  else if (item && item == menuBar->Item(QStringLiteral("UntitledCopy")))
    HandleAction(nullptr, QStringLiteral("Copy to clipboard"));
  return false;
}

void QXChartingCanvas::contextMenuEvent(QContextMenuEvent *event) {
  auto *menu = new QMenu(this);
  // `popup` does not block. The menu deletes itself when it closes, and the `triggered` connection
  // below handles the choice.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  if (!ConstructContextualMenu(menu, event->pos().x(), event->pos().y())) {
    delete menu;
    return;
  }
  connect(menu, &QMenu::triggered, this, [this](QAction *item) { ContextualMenuAction(item); });
  menu->popup(event->globalPos());
}
