#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <vector>

class QWidget;

/// Places the controls of a form at their designed rectangles and keeps each at its distance to
/// the edges it follows while the form is resized: a control that follows two opposite edges
/// grows with the form, one that follows only the right (bottom) edge moves with it.
/// Rectangles are given in form coordinates also for controls on the pages of a tab panel.
class QXFormLayout : public QObject {
  Q_OBJECT
public:
  enum Edge { kLeft = 1, kTop = 2, kRight = 4, kBottom = 8, kAll = kLeft | kTop | kRight | kBottom };

  /// `form` is the widget whose designed size is `designed`; the layout follows its resizes.
  QXFormLayout(QWidget *form, QSize designed);

  /// Places `control` (a descendant of the form) now and on every later resize.
  void Place(QWidget *control, const QRect &designed, int edges);
  /// Lays every control out for the form's current size.
  void LayOut();

  /// The rectangle a control designed at `designed` takes when the form has grown by `delta`.
  static QRect Follow(const QRect &designed, int edges, QSize delta);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void Watch(QWidget *container);
  void LayOutOne(QWidget *control, const QRect &designed, int edges);

  struct Placed {
    QPointer<QWidget> control;
    QRect designed;
    int edges;
  };
  QWidget *myForm;
  QSize myDesigned;
  std::vector<Placed> myPlaced;
  std::vector<QPointer<QWidget>> myWatched;
};
