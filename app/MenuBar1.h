#pragma once

#include "app/shared/QXSingleWindow.h"

#include <QList>
#include <QObject>

class QAction;
class QMenu;

/// The one menu bar of the application: its menus and items, built once from one catalogue
/// table. Every item is a QAction named by its item name and registered with the
/// CommandRegistry, which holds the handlers; windows show these same menus in their own bars
/// (`CommandRegistry::installMenuBar`). The first `Instance` builds it.
class MenuBar1 : public QObject, public QXSingleWindow<MenuBar1> {
  Q_OBJECT
  friend QXSingleWindow;

public:
  enum class Kind { Menu, Submenu, Item, Separator, QuitItem, PreferencesItem, AppMenuItem, AppMenuSeparator };

  /// One row of the catalogue. `parent` is the name of the menu or submenu that holds it.
  struct Row {
    const char *parent;
    const char *name;
    const char *caption;
    /// "Cmd+" and the key, or null.
    const char *shortcut;
    Kind kind;
    bool autoEnable;
    /// The index of the first member of an indexed family, or -1.
    int index;
  };

  /// The catalogue in menu order.
  static const QList<Row> &Catalogue();

  /// Removes the menu bar with its menus and items (the application's end).
  static void Destroy();

  QList<QMenu *> Menus() const { return myMenus; }
  QAction *Item(const QString &name) const;

  /// "Cmd+X" as a Qt shortcut text ("Ctrl+X").
  static QString ShortcutText(const char *shortcut);

private:
  MenuBar1();
  ~MenuBar1() override;

  QList<QMenu *> myMenus;
};
