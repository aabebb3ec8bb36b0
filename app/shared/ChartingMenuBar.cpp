/*
 * Builds the menu template the chart view copies its context menu from: an "Operations" menu
 * holding Details, a separator and Copy, each given an object name so Item can find it. The bar
 * deletes itself when the application is about to quit.
 */
#include "app/shared/ChartingMenuBar.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>

ChartingMenuBar::ChartingMenuBar() {
  setObjectName(QStringLiteral("ChartingMenuBar"));
  connect(qApp, &QCoreApplication::aboutToQuit, this, &QObject::deleteLater);
  QMenu *menu = addMenu(QStringLiteral("Operations"));
  menu->setObjectName(QStringLiteral("ChartingMenu"));
  // The menu and its menu action carry the same name, so Item, which searches only actions, finds
  // the menu's action under "ChartingMenu".
  menu->menuAction()->setObjectName(QStringLiteral("ChartingMenu"));

  QAction *details = menu->addAction(QStringLiteral("Details..."));
  details->setObjectName(QStringLiteral("UntitledDetails"));
  details->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
  QAction *separator = menu->addSeparator();
  separator->setObjectName(QStringLiteral("UntitledSeparator"));
  QAction *copy = menu->addAction(QStringLiteral("Copy"));
  copy->setObjectName(QStringLiteral("UntitledCopy"));
  copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
  // The template's shortcuts belong to the chart view's context menu, never to a window.
  for (QAction *action : {details, copy})
    action->setShortcutContext(Qt::WidgetShortcut);
}

QAction *ChartingMenuBar::Item(const QString &name) const {
  // findChildren searches recursively, so the actions held by the menu are found, and the first
  // match is returned.
  for (QAction *action : findChildren<QAction *>(name))
    return action;
  return nullptr;
}
