#pragma once

#include <QStyledItemDelegate>

#include <functional>

class QXDetailBarPictures;

/// Paints the cells of the details list: texts shortened with "..." to the cell's width, and
/// the bar column from the row's fraction.
class QXDetailItemDelegate : public QStyledItemDelegate {
  Q_OBJECT
public:
  /// `pictures` must outlive the delegate; `logarithmic` is asked at every bar painted.
  QXDetailItemDelegate(const QXDetailBarPictures &pictures, std::function<bool()> logarithmic,
                       QObject *parent = nullptr);

  void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
  const QXDetailBarPictures &myPictures;
  std::function<bool()> myLogarithmic;
};
