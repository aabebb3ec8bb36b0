/*
 * Keeps one process-wide registry that maps menu item names to their QActions, menus and handlers.
 * addAction wires each action's triggered signal to dispatch, which tries the front window's
 * handlers, then the application's, then the fallback; trigger does the same from code after an
 * enabling pass. updateEnabling sets every item to its automatic state, then lets the
 * application's enabler and the front window's enabler adjust it. The pass runs when a registered
 * menu is about to show and, through an application-wide event filter installed once, on each
 * shortcut override. Window handlers and enablers are erased when their window is destroyed.
 */
#include "platform/CommandRegistry.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

// Dynamic property names stored on each QAction; autoEnable and itemIndex read them back with
// defaults when they are unset.
const char kAutoEnable[] = "plovarAutoEnable";
const char kItemIndex[] = "plovarItemIndex";

/// Runs the enabling pass before Qt matches a key press against the item shortcuts, so a
/// shortcut sees the same states as the open menu would.
class EnablingFilter : public QObject {
public:
  using QObject::QObject;
  bool eventFilter(QObject *watched, QEvent *event) override {
    // Acts only on ShortcutOverride sent to widgets; returning false lets every event go on
    // unchanged.
    if (event->type() == QEvent::ShortcutOverride && watched->isWidgetType())
      CommandRegistry::instance().updateEnabling();
    return false;
  }
};

} // namespace

CommandRegistry &CommandRegistry::instance() {
  static CommandRegistry theRegistry;
  return theRegistry;
}

void CommandRegistry::addAction(QAction *action) {
  const QString name = action->objectName();
  Q_ASSERT_X(!name.isEmpty(), "CommandRegistry::addAction", "a menu item needs its item name");
  // A second action with the same name replaces the first in the lookup, though both stay
  // connected to dispatch.
  myActions.insert(name, action);
  // The action is the connection's context, so the connection ends when the action is deleted; the
  // name and index are read when the item fires.
  QObject::connect(action, &QAction::triggered, action,
                   [this, action] { dispatch(action->objectName(), itemIndex(action), frontWindow()); });
  // Called here and in setMenus because it does nothing while qApp is null; after one success it
  // returns at once.
  installFilter();
}

QAction *CommandRegistry::action(const QString &name) const {
  return myActions.value(name);
}

QList<QAction *> CommandRegistry::actions() const {
  QList<QAction *> out;
  // A QPointer goes null when its action is deleted; such entries are skipped but stay in the
  // hash.
  for (const QPointer<QAction> &a : myActions)
    if (a)
      out << a.data();
  return out;
}

void CommandRegistry::setAutoEnable(QAction *action, bool on) {
  action->setProperty(kAutoEnable, on);
}

bool CommandRegistry::autoEnable(const QAction *action) {
  const QVariant v = action->property(kAutoEnable);
  // An unset property counts as on, so items are enabled automatically by default.
  return !v.isValid() || v.toBool();
}

void CommandRegistry::setItemIndex(QAction *action, int index) {
  action->setProperty(kItemIndex, index);
}

int CommandRegistry::itemIndex(const QAction *action) {
  const QVariant v = action->property(kItemIndex);
  return v.isValid() ? v.toInt() : -1;
}

void CommandRegistry::setMenus(const QList<QMenu *> &menus) {
  myMenus.clear();
  for (QMenu *menu : menus) {
    myMenus << menu;
    QObject::connect(menu, &QMenu::aboutToShow, menu, [this] { updateEnabling(); });
  }
  installFilter();
}

QList<QMenu *> CommandRegistry::menus() const {
  QList<QMenu *> out;
  for (const QPointer<QMenu> &m : myMenus)
    if (m)
      out << m.data();
  return out;
}

QMenuBar *CommandRegistry::installMenuBar(QWidget *window) const {
  if (!window)
    return nullptr;
  auto *mainWindow = qobject_cast<QMainWindow *>(window);
  // A plain widget without a layout has no place for a bar.
  if (!mainWindow && !window->layout())
    return nullptr;
  auto *bar = new QMenuBar(window);
  bar->setObjectName(QStringLiteral("MenuBar1"));
  // The same QMenu objects in every bar: one set of items, one state.
  for (QMenu *menu : menus())
    bar->addMenu(menu);
  if (mainWindow)
    mainWindow->setMenuBar(bar);
  else
    window->layout()->setMenuBar(bar);
  return bar;
}

void CommandRegistry::bindApplication(const QString &name, Handler handler) {
  myAppHandlers.insert(name, std::move(handler));
}

void CommandRegistry::bindWindow(QWidget *window, const QString &name, Handler handler) {
  Q_ASSERT_X(window, "CommandRegistry::bindWindow", "a window binding needs its window");
  // The destroyed connection is made only the first time a window appears in either map, so each
  // window gets one cleanup.
  const bool known = myWindowHandlers.count(window) || myWindowEnablers.count(window);
  myWindowHandlers[window].insert(name, std::move(handler));
  if (!known)
    QObject::connect(window, &QObject::destroyed, [this, window] {
      myWindowHandlers.erase(window);
      myWindowEnablers.erase(window);
    });
}

void CommandRegistry::setApplicationEnabler(Enabler enabler) {
  myAppEnabler = std::move(enabler);
}

void CommandRegistry::setWindowEnabler(QWidget *window, Enabler enabler) {
  const bool known = myWindowHandlers.count(window) || myWindowEnablers.count(window);
  myWindowEnablers[window] = std::move(enabler);
  if (!known)
    QObject::connect(window, &QObject::destroyed, [this, window] {
      myWindowHandlers.erase(window);
      myWindowEnablers.erase(window);
    });
}

void CommandRegistry::setFallback(Fallback fallback) {
  myFallback = std::move(fallback);
}

bool CommandRegistry::isBoundByApplication(const QString &name) const {
  return myAppHandlers.contains(name);
}

bool CommandRegistry::isBoundByWindow(QWidget *window, const QString &name) const {
  const auto it = myWindowHandlers.find(window);
  return it != myWindowHandlers.end() && it->second.contains(name);
}

QWidget *CommandRegistry::frontWindow() {
  QWidget *w = QApplication::activeWindow();
  return w ? w->window() : nullptr;
}

void CommandRegistry::updateEnabling(QWidget *front) {
  // A call made while a pass is running, such as from an enabler, returns at once.
  if (myUpdating)
    return;
  myUpdating = true;
  if (!front)
    front = frontWindow();
  else
    front = front->window();
  // Items whose auto-enable is off start each pass disabled; the enablers run after this and may
  // change any item.
  for (QAction *a : actions())
    a->setEnabled(autoEnable(a));
  if (myAppEnabler)
    myAppEnabler();
  if (front) {
    const auto it = myWindowEnablers.find(front);
    if (it != myWindowEnablers.end() && it->second)
      it->second();
  }
  myUpdating = false;
}

bool CommandRegistry::dispatch(const QString &name, int index, QWidget *front) {
  if (front) {
    // Handlers are keyed by top-level window, so a child widget is mapped to its window first.
    front = front->window();
    const auto it = myWindowHandlers.find(front);
    if (it != myWindowHandlers.end()) {
      const auto h = it->second.constFind(name);
      if (h != it->second.constEnd()) {
        // A copy: the handler may close its window and so drop its own binding.
        const Handler handler = h.value();
        handler(index);
        return true;
      }
    }
  }
  const auto app = myAppHandlers.constFind(name);
  if (app != myAppHandlers.constEnd()) {
    const Handler handler = app.value();
    handler(index);
    return true;
  }
  // With no fallback set, the result is false.
  return myFallback && myFallback(name, front);
}

bool CommandRegistry::trigger(const QString &name, QWidget *front) {
  QAction *a = action(name);
  if (!a)
    return false;
  if (!front)
    front = frontWindow();
  // The pass uses the same front window as the dispatch, so a disabled item is refused as the open
  // menu would refuse it.
  updateEnabling(front);
  if (!a->isEnabled())
    return false;
  return dispatch(name, itemIndex(a), front);
}

// The event filter stays installed, and menus already placed in window bars stay there.
void CommandRegistry::clear() {
  myActions.clear();
  myMenus.clear();
  myAppHandlers.clear();
  myWindowHandlers.clear();
  myWindowEnablers.clear();
  myAppEnabler = nullptr;
  myFallback = nullptr;
}

void CommandRegistry::installFilter() {
  if (myFilter || !qApp)
    return;
  // Parented to qApp, so it lives as long as the application; myFilter is a QPointer and becomes
  // null if the filter is deleted.
  myFilter = new EnablingFilter(qApp);
  qApp->installEventFilter(myFilter);
}
