#pragma once

#include <QPointer>

#include <type_traits>

/// The one window of class `T`, as a base of `T`: `Instance` makes it on first use and again
/// once it has been deleted. `Reuse`, when given, is called with the open window and the
/// arguments of a later `Instance` (a sheet moves onto the window that asks for it). `T`
/// befriends this class when its constructor is private.
template <typename T, auto Reuse = nullptr> class QXSingleWindow {
public:
  /// The open window, or a new one made from `args`.
  template <typename... Args> static T *Instance(Args... args) {
    if (!theWindow)
      theWindow = new T(args...);
    else if constexpr (!std::is_null_pointer_v<decltype(Reuse)>)
      Reuse(theWindow, args...);
    return theWindow;
  }
  /// The open window, or null.
  static T *Existing() { return theWindow; }

protected:
  /// The next `Instance` makes a new window, even before `window` is deleted.
  static void Forget(const T *window) {
    if (theWindow == window)
      theWindow = nullptr;
  }

private:
  static inline QPointer<T> theWindow;
};
