#pragma once

#include <QWidget>

/// The keep-me-informed form: one window, made on first use.
class KeepMeInformedWindow : public QWidget {
  Q_OBJECT
public:
  /// The one KeepMeInformedWindow, created on first use (not shown).
  static KeepMeInformedWindow *Instance();

private:
  KeepMeInformedWindow();
};
