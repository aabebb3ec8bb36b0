/*
 * Deletes the accepted top-level widgets only after collecting them; a QPointer nulled by an
 * owner's earlier deletion makes its delete do nothing.
 */
#include "tests/support/TopLevelWindows.h"

#include <QApplication>
#include <QList>
#include <QPointer>

void TopLevelWindows::Delete(const std::function<bool(QWidget *)> &which) {
  QList<QPointer<QWidget>> windows;
  for (QWidget *w : QApplication::topLevelWidgets())
    if (which(w))
      windows << w;
  for (const QPointer<QWidget> &w : windows)
    delete w.data();
}
