#pragma once

#include <QLayout>
#include <QList>
#include <QRect>
#include <QSize>

/// Places widgets at the rectangles of a form designed at one size and keeps them tied to the
/// edges named for each: tied to left and right a widget stretches with the width, to the
/// right edge alone it moves with it; the same for top and bottom. A widget tied to neither
/// edge of a direction keeps its place in that direction.
class QXAnchorLayout : public QLayout {
public:
  enum Anchor { Left = 1, Top = 2, Right = 4, Bottom = 8, All = Left | Top | Right | Bottom };

  /// `designSize` is the size of the parent the rectangles were designed for.
  QXAnchorLayout(QWidget *parent, QSize designSize);
  ~QXAnchorLayout() override;

  /// Adds a widget with its rectangle in the designed parent and its edges.
  void addAnchored(QWidget *widget, const QRect &designRect, int anchors);
  /// The rectangle of `rect` in a parent of `size`, given its edges.
  static QRect Place(const QRect &designRect, int anchors, QSize designSize, QSize size);

  void addItem(QLayoutItem *item) override;
  QLayoutItem *itemAt(int index) const override;
  QLayoutItem *takeAt(int index) override;
  int count() const override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  void setGeometry(const QRect &rect) override;

private:
  struct Entry {
    QLayoutItem *item;
    QRect designRect;
    int anchors;
  };
  QSize myDesignSize;
  QList<Entry> myEntries;
};
