/*
 * Draws a cell's check box centred in the cell and toggles it with the mouse, both through
 * CheckRect, so the drawn box and the clickable area agree. paint draws the style's item
 * background without text or indicator, then the indicator alone. editorEvent swallows presses on
 * the box and flips Qt::CheckStateRole on a left-button release inside it.
 */
#include "project/QXCenteredCheckDelegate.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

// Takes the size the style gives the item's check indicator and centres a rectangle of that size
// in the cell, honouring layout direction; e.g. a 16×16 indicator in a 100×20 cell at x 0 lands at
// (42, 2).
QRect QXCenteredCheckDelegate::CheckRect(const QStyleOptionViewItem &option) {
  const QStyle *style = option.widget ? option.widget->style() : QApplication::style();
  const QRect box = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, option.widget);
  return QStyle::alignedRect(option.direction, Qt::AlignCenter, box.size(), option.rect);
}

void QXCenteredCheckDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const {
  QStyleOptionViewItem opt = option;
  initStyleOption(&opt, index);
  const QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
  // The cell's background and selection, without its own text or indicator.
  QStyleOptionViewItem background = opt;
  background.features &= ~QStyleOptionViewItem::HasCheckIndicator;
  background.text.clear();
  style->drawControl(QStyle::CE_ItemViewItem, &background, painter, opt.widget);

  QStyleOptionViewItem check = opt;
  check.rect = CheckRect(opt);
  check.state &= ~QStyle::State_HasFocus;
  // A missing check state converts to Unchecked (value 0), so such a cell draws an empty box.
  switch (index.data(Qt::CheckStateRole).value<Qt::CheckState>()) {
  case Qt::Unchecked:
    check.state |= QStyle::State_Off;
    break;
  case Qt::PartiallyChecked:
    check.state |= QStyle::State_NoChange;
    break;
  case Qt::Checked:
    check.state |= QStyle::State_On;
    break;
  }
  style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, painter, opt.widget);
}

bool QXCenteredCheckDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                          const QModelIndex &index) {
  // Cells that are not user-checkable or are disabled report every event as unhandled, without
  // reaching the base class.
  if (!(index.flags() & Qt::ItemIsUserCheckable) || !(index.flags() & Qt::ItemIsEnabled))
    return false;
  if (event->type() == QEvent::MouseButtonRelease) {
    const auto *mouse = static_cast<QMouseEvent *>(event);
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // Only a left-button release inside the centred box reaches the toggle below; any other
    // release is left to the view.
    if (mouse->button() != Qt::LeftButton || !CheckRect(opt).contains(mouse->position().toPoint()))
      return false;
  } else if (event->type() == QEvent::MouseButtonDblClick || event->type() == QEvent::MouseButtonPress) {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // Swallow presses on the box itself, so the release toggles it once.
    return CheckRect(opt).contains(static_cast<QMouseEvent *>(event)->position().toPoint());
  } else {
    // Other events, such as key presses, go to the base delegate's own handling.
    return QStyledItemDelegate::editorEvent(event, model, option, index);
  }
  const auto state = index.data(Qt::CheckStateRole).value<Qt::CheckState>();
  // Flips between Checked and Unchecked; a partially checked cell becomes Checked. The result is
  // whether the model took the new state.
  return model->setData(index, state == Qt::Checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}
