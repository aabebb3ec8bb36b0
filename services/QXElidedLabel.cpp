/*
 * Paints the label's text itself, cut at the right with an ellipsis to the contents width, using
 * the label's alignment and palette. The tool tip is refreshed on SetText and on resize.
 */
#include "services/QXElidedLabel.h"

#include <QPainter>
#include <QStyle>

QXElidedLabel::QXElidedLabel(QWidget *parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
}

void QXElidedLabel::paintEvent(QPaintEvent *) {
  QPainter p(this);
  const QRect area = contentsRect();
  const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
  style()->drawItemText(&p, area, int(alignment()), palette(), isEnabled(), shown, foregroundRole());
}

void QXElidedLabel::resizeEvent(QResizeEvent *event) {
  QLabel::resizeEvent(event);
  UpdateToolTip();
}

void QXElidedLabel::SetText(const QString &text) {
  setText(text);
  UpdateToolTip();
}

void QXElidedLabel::UpdateToolTip() {
  // Set the text through SetText; QLabel::setText leaves the tool tip unchanged until the next
  // resize.
  const bool cut = fontMetrics().horizontalAdvance(text()) > contentsRect().width();
  setToolTip(cut ? text() : QString());
}
