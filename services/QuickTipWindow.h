#pragma once

#include <QWidget>

/// The quick-tip window: one window, made on first use.
class QuickTipWindow : public QWidget {
  Q_OBJECT
public:
  /// The one QuickTipWindow, created on first use (not shown).
  static QuickTipWindow *Instance();

private:
  QuickTipWindow();
};
