#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <map>

class QAction;
class QMenu;
class QMenuBar;
class QObject;
class QWidget;

/// Menu commands by item name. Every menu item is one QAction whose objectName is the item
/// name. Handlers are bound to names at application level and per window; a chosen item goes
/// to the front window's handler of that name, or, when that window binds none, to the
/// application's. The enabling pass runs before a menu opens and before a shortcut is matched.
class CommandRegistry {
public:
  /// Receives the chosen item's index within its indexed family, or -1.
  using Handler = std::function<void(int index)>;
  /// A menu-enabling event: may enable or disable items after the automatic pass.
  using Enabler = std::function<void()>;
  /// Tried when no handler is bound for the name; returns true when it acted.
  using Fallback = std::function<bool(const QString &name, QWidget *front)>;

  static CommandRegistry &instance();

  /// Registers an item by its objectName; choosing it dispatches to the bound handler.
  void addAction(QAction *action);
  QAction *action(const QString &name) const;
  QList<QAction *> actions() const;
  /// Whether the enabling pass turns the item on (default true).
  static void setAutoEnable(QAction *action, bool on);
  static bool autoEnable(const QAction *action);
  /// The item's index within an indexed family of items under one name; -1 when none.
  static void setItemIndex(QAction *action, int index);
  static int itemIndex(const QAction *action);

  /// The top-level menus of the one menu bar, in order. Every window bar shows these menus.
  void setMenus(const QList<QMenu *> &menus);
  QList<QMenu *> menus() const;
  /// Gives a top-level window (a QMainWindow, or a widget with a layout) its own bar holding
  /// the shared menus; returns the bar, or null when the window can take none.
  QMenuBar *installMenuBar(QWidget *window) const;

  void bindApplication(const QString &name, Handler handler);
  /// Binds for the life of `window` (a top-level widget).
  void bindWindow(QWidget *window, const QString &name, Handler handler);
  void setApplicationEnabler(Enabler enabler);
  void setWindowEnabler(QWidget *window, Enabler enabler);
  void setFallback(Fallback fallback);

  bool isBoundByApplication(const QString &name) const;
  bool isBoundByWindow(QWidget *window, const QString &name) const;

  /// The window commands go to: the active top-level window, or null.
  static QWidget *frontWindow();

  /// Every item takes its automatic state, then the application's enabler runs, then the
  /// front window's. `front` null means frontWindow().
  void updateEnabling(QWidget *front = nullptr);
  /// Runs the handler for `name`: the front window's, else the application's, else the
  /// fallback. Returns false when nothing answered.
  bool dispatch(const QString &name, int index, QWidget *front);
  /// As the user choosing the item: the enabling pass, then dispatch when the item is enabled.
  /// Returns false for a missing or disabled item or when nothing answered.
  bool trigger(const QString &name, QWidget *front = nullptr);

  /// Forgets every item, menu, binding and enabler (the items themselves are not deleted).
  void clear();

private:
  CommandRegistry() = default;
  void installFilter();

  QHash<QString, QPointer<QAction>> myActions;
  QList<QPointer<QMenu>> myMenus;
  QHash<QString, Handler> myAppHandlers;
  std::map<QWidget *, QHash<QString, Handler>> myWindowHandlers;
  std::map<QWidget *, Enabler> myWindowEnablers;
  Enabler myAppEnabler;
  Fallback myFallback;
  QPointer<QObject> myFilter;
  bool myUpdating = false;
};
