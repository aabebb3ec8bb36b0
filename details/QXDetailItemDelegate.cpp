/*
 * Paints each cell of the details list. The style first draws the background and selection with
 * the text removed. The delegate then draws either the bar in column 2 or the text shortened to
 * the cell. The bar uses the row's FractionRole value, or LogFractionRole when the logarithmic
 * callback answers true.
 */
#include "details/QXDetailItemDelegate.h"

#include "app/shared/QXToolsTruncate.h"
#include "details/QXDetailBarPictures.h"
#include "details/QXDetailListModel.h"

#include <QApplication>
#include <QPainter>

QXDetailItemDelegate::QXDetailItemDelegate(const QXDetailBarPictures &pictures, std::function<bool()> logarithmic,
                                           QObject *parent)
    : QStyledItemDelegate(parent), myPictures(pictures), myLogarithmic(std::move(logarithmic)) {}

void QXDetailItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const {
  QStyleOptionViewItem opt = option;
  initStyleOption(&opt, index);
  const QString text = opt.text;
  // Clearing the text keeps drawControl from painting it, so only the truncated copy drawn below
  // appears.
  opt.text.clear();
  const QWidget *widget = opt.widget;
  QStyle *style = widget ? widget->style() : QApplication::style();
  // Background and selection as the style draws them, without the text.
  style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

  painter->save();
  // Pictures can reach past a narrow cell, as two caps do when the cell is narrower than both; the
  // clip keeps them out of neighbouring cells, and restore undoes the clip, font and pen.
  painter->setClipRect(option.rect);
  if (index.column() == 2) {
    double f = index.data(QXDetailListModel::FractionRole).toDouble();
    // A fraction of 0 skips the logarithmic lookup; an empty callback or one answering false keeps
    // the linear fraction.
    if (f > 0 && myLogarithmic && myLogarithmic())
      f = index.data(QXDetailListModel::LogFractionRole).toDouble();
    myPictures.DrawScreenBar(*painter, option.rect.left(), option.rect.top(), option.rect.width(), f);
  } else if (!text.isEmpty()) {
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
    painter->setFont(opt.font);
    // The colour group follows the item's state: disabled, then active window, then inactive;
    // selected rows take the highlighted text colour.
    const QPalette::ColorGroup group = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (opt.state & QStyle::State_Active) ? QPalette::Normal
                                                                            : QPalette::Inactive;
    painter->setPen(
        opt.palette.color(group, (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text));
    const QString shown = QXTools::Truncate(*painter, text, textRect.width());
    painter->drawText(textRect, int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine), shown);
  }
  painter->restore();
}
