#include "app/shared/QXPlainLabel.h"

QXPlainLabel::QXPlainLabel(QWidget *parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
}

QXPlainLabel::QXPlainLabel(const QString &text, QWidget *parent) : QLabel(parent) {
  // Plain before the text is set, so it is never parsed as markup.
  setTextFormat(Qt::PlainText);
  setText(text);
}
