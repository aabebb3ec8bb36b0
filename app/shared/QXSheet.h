#pragma once

class QWidget;

/// Sheets: dialogs shown window-modal on the window they belong to.
class QXSheet {
public:
  /// Moves a sheet onto `window`: hidden, given to the window with its own window flags, and
  /// window-modal there. Nothing happens when `window` is null or already the sheet's window.
  static void MoveOnto(QWidget *sheet, QWidget *window);
};
