#pragma once

#include "model/QXPathWaypoint.h"

#include <QWidget>

/// The waypoint map of one page of the site path graph: the page's URL, the pages before it
/// and the pages after it with their link counts. Without a page it shows an empty grey panel.
/// A plain stand-in until the detail views bring the full map.
class QXWayPointCanvas : public QWidget {
  Q_OBJECT
public:
  explicit QXWayPointCanvas(QWidget *parent = nullptr);

  /// Shows the node (none: the empty panel) at once.
  void ShowWayPoint(QXPathWaypointRef node);
  /// Draws the map again, at the canvas's current size.
  void UpdateMap();
  /// True: bars against the largest count of their column; false: against the sum.
  void SetRelativeHistoSizing(bool relative);

  QXPathWaypointRef myWayPoint;
  bool mySkipImageURLs = true;
  bool myUseRelativeSizing = false;

protected:
  void paintEvent(QPaintEvent *event) override;
};
