#pragma once

#include <QObject>
#include <QRect>
#include <QSize>

#include <vector>

class QWidget;

/// Keeps a window's controls at the places its form gives them and moves or stretches them
/// with the window edges they follow. Places are in window coordinates, also for controls that
/// lie on a page of a tab panel. The placer belongs to the window and lays out on every show
/// and resize.
class QXFormPlacer : public QObject {
  Q_OBJECT
public:
  /// The window edges a control follows. Left and right together widen it, right alone moves
  /// it; top and bottom together heighten it, bottom alone moves it. A control that follows
  /// neither side of an axis keeps its place on that axis.
  enum Edge { kLeft = 1, kTop = 2, kRight = 4, kBottom = 8, kLeftTop = kLeft | kTop, kAll = 15 };

  /// `designSize` is the size of the window the places were drawn for.
  QXFormPlacer(QWidget *window, QSize designSize);

  /// Places `control` now and on every later layout.
  void Place(QWidget *control, const QRect &designed, int edges = kLeftTop);
  /// Places every control for the window's current size.
  void LayOut();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  struct Placed {
    QWidget *control;
    QRect designed;
    int edges;
  };
  void PlaceOne(const Placed &placed) const;

  QWidget *myWindow;
  QSize myDesignSize;
  std::vector<Placed> myPlaced;
};
