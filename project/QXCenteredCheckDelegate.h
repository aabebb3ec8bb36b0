#pragma once

#include <QStyledItemDelegate>

/// Draws a list column's check box in the middle of its cell, and toggles it on a click there or
/// on the space key. The check state is the item's `Qt::CheckStateRole`.
class QXCenteredCheckDelegate : public QStyledItemDelegate {
  Q_OBJECT
public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
  bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

private:
  static QRect CheckRect(const QStyleOptionViewItem &option);
};
