#pragma once

#include <QString>

class QWidget;

/// Window places kept in the preference store under "WindowPositionPrefix_" + postfix
/// ("left,top") and "WindowSizePrefix_" + postfix ("width,height"). All functions do nothing
/// while the application has no preference store.
namespace QXTools {

/// Moves the window to the stored place; a stored place with a zero coordinate is ignored.
void SetWindowPositionBasedOnPostfix(QWidget *window, const QString &postfix);
/// Gives a resizable window the stored size, raised to its minimum size.
void SetWindowSizeBasedOnPostfix(QWidget *window, const QString &postfix);
/// Stores the window's place. Writes are coalesced: bursts of moves cost one file write.
void SaveWindowPositionBasedOnPostfix(QWidget *window, const QString &postfix);
/// Stores the window's size, coalesced like the place.
void SaveWindowSizeBasedOnPostfix(QWidget *window, const QString &postfix);

/// Writes the coalesced values still waiting. Runs by itself shortly after the last save, when
/// a place is restored and when the application quits.
void FlushWindowGeometry();
/// How long a save waits for further moves before it is written, in milliseconds.
inline constexpr int kGeometryWriteDelayMs = 300;

enum class WindowPlace { PositionOnly, PositionAndSize };
/// The usual wiring of a remembering window: restores the stored place (and size) now, then
/// saves the place on every move and the size on every resize while the window is shown.
void RememberWindowPlace(QWidget *window, const QString &postfix, WindowPlace what);

} // namespace QXTools
