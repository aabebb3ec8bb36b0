#pragma once

class QObject;
class QString;

/// Receives the item a context menu's user chose, as the text of the item. Implemented by the
/// views that offer context menus (chart view, waypoint map).
class QXTarget {
public:
  virtual ~QXTarget() = default;
  /// `sender` is the menu that forwards the choice, or null when the view calls this itself.
  /// Texts the target does not know are ignored.
  virtual void HandleAction(QObject *sender, const QString &item) = 0;
};
