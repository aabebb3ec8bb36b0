#pragma once

#include <QWidget>

/// The assistant window: one window, made on first use and started on its first page.
class AssistWindow : public QWidget {
  Q_OBJECT
public:
  /// The one AssistWindow; the first call creates it and runs its `Constructor` (not shown).
  static AssistWindow *Instance();

  /// Starts the assistant on its first page.
  void Constructor();
  /// The page shown, counted from 1.
  int CurrentPage() const { return myPage; }

private:
  AssistWindow();
  int myPage = 0;
};
