#pragma once

#include <QWidget>

/// The update-check window: one window, made on first use.
class CheckVersionWindow : public QWidget {
  Q_OBJECT
public:
  /// The one CheckVersionWindow, created on first use (not shown).
  static CheckVersionWindow *Instance();

private:
  CheckVersionWindow();
};
