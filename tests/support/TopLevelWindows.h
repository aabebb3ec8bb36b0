#pragma once

#include <QWidget>

#include <functional>

/// Ends the top-level windows a test left open.
class TopLevelWindows {
public:
  /// Deletes every top-level widget `which` accepts. The pointers are taken first: deleting a
  /// window deletes the windows it owns.
  static void Delete(const std::function<bool(QWidget *)> &which);
  /// Deletes every top-level widget of one of the classes `T...`.
  template <typename... T> static void DeleteAllOf() {
    Delete([](QWidget *w) { return ((qobject_cast<T *>(w) != nullptr) || ...); });
  }
};
