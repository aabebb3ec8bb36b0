#pragma once

#include "app/shared/QXSingleWindow.h"

#include <QDialog>

class QLabel;
class QPushButton;

/// "Quick Help": a headline over a short help text, with a "Close" button that Return and
/// Escape press too. One window at a time (`Instance`, a new one shown at once); closing it
/// discards it.
class QXQuickHelpWindow : public QDialog, public QXSingleWindow<QXQuickHelpWindow> {
  Q_OBJECT
  friend QXSingleWindow;

public:
  /// Sets the headline, then the help text; neither shows nor moves the window.
  void SetHeadlineAndHelp(const QString &headline, const QString &help);

  void PushButton1_Action();

protected:
  void keyPressEvent(QKeyEvent *event) override;

private:
  QXQuickHelpWindow();

  QLabel *myHeadline = nullptr;
  QLabel *myHelp = nullptr;
};
