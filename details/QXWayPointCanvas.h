#pragma once

#include "app/shared/QXTarget.h"
#include "details/QXWayPointLayout.h"
#include "model/QXPathWaypoint.h"

#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <optional>

class QPainter;
class QXTargetedCMMenu;

/// The waypoint map of the click-stream page: one path-graph node as a title, the pages before
/// it on the left and the pages after it on the right, with link counts and bars. A click in
/// the top strip opens the node's URL; dragging drags a picture of the map.
class QXWayPointCanvas : public QWidget, public QXTarget {
  Q_OBJECT
public:
  explicit QXWayPointCanvas(QWidget *parent = nullptr);

  /// Relative sizing off; no node, no menu.
  void Constructor();
  /// Shows `node` (none: the empty panel): sorts its neighbour lists once and repaints.
  void ShowWayPoint(QXPathWaypointRef node);
  /// Draws the whole map into `g` over `size` (the paint device's size when none is given), and
  /// sets the help tag of the drawing.
  void UpdateMap(QPainter &g, std::optional<QSize> size = std::nullopt);
  /// Draws the map again into the control.
  void UpdateMap() { update(); }
  /// As `UpdateMap`, with each side's rows in the order of the node's count dictionaries.
  void xUpdateMap(QPainter &g, std::optional<QSize> size = std::nullopt);
  /// True: a bar's share is against the side's largest count; false: against the side's sum.
  void SetRelativeHistoSizing(bool relative);
  void SetCMMenu(QXTargetedCMMenu *menu);
  /// "Copy to clipboard" puts a 24-bit picture of the map on the clipboard; other items are ignored.
  void HandleAction(QObject *sender, const QString &item) override;

  /// A press at (x, y) in the control; true when the control takes it and its drag events.
  bool Event_MouseDown(int x, int y, bool contextClick);
  /// A movement during a taken press: drags a picture of the map.
  void Event_MouseDrag(int x, int y);

  /// The map as a picture of the control's size (32 bits per pixel, as dragged).
  QImage MakeDragPicture();

  QXPathWaypointRef myWayPoint;
  bool myUseRelativeSizing = false;
  QPointer<QXTargetedCMMenu> myCMMenu;

protected:
  void paintEvent(QPaintEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;

private:
  void Draw(QPainter &g, std::optional<QSize> size, QXWayPointLayout::RowSource source);
  void SetHelpTag(const QString &tag);
  void ForgetLayout() { myLayout.reset(); }

  // The last layout of the sorted rows, for the size it was made for.
  struct CachedLayout {
    QSize size;
    QXWayPointDrawing drawing;
  };
  std::optional<CachedLayout> myLayout;
  bool myPressTaken = false;
  QPoint myPressPos;
};
