#pragma once

#include "app/shared/QXSingleWindow.h"

#include <QWidget>

class QTimer;
class QTreeWidget;
class QXLogger;

/// "PlovarMac Messages": lists the message log (time, source, message), adds new entries every
/// 300 milliseconds while open, and empties log and list with "Clean". One window at a time:
/// `Instance(logger)` makes it (not yet shown) on `logger`, none standing for the application's
/// message log.
class QXLogWindow : public QWidget, public QXSingleWindow<QXLogWindow> {
  Q_OBJECT
  friend QXSingleWindow;

public:
  void ListBox1_Open();
  void BevelButton1_Action();
  void Timer1_Action();
  void CleanLog();
  void UpdateListBox();

protected:
  void keyPressEvent(QKeyEvent *event) override;

private:
  explicit QXLogWindow(QXLogger *logger = nullptr);

  QXLogger *myLogger;
  QTreeWidget *myList = nullptr;
  QTimer *myTimer = nullptr;
};
