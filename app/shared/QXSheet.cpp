#include "app/shared/QXSheet.h"

#include <QWidget>

void QXSheet::MoveOnto(QWidget *sheet, QWidget *window) {
  if (!window || sheet->parentWidget() == window)
    return;
  sheet->hide();
  sheet->setParent(window, sheet->windowFlags());
  sheet->setWindowModality(Qt::WindowModal);
}
