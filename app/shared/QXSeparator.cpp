#include "app/shared/QXSeparator.h"

QXSeparator::QXSeparator(Qt::Orientation orientation, QWidget *parent) : QFrame(parent) {
  setFrameShape(orientation == Qt::Horizontal ? QFrame::HLine : QFrame::VLine);
  setFrameShadow(QFrame::Sunken);
}
