#pragma once

#include <QWidget>

class QTimer;
class QTreeWidget;
class QXLogger;

/// "PlovarMac Messages": lists the message log (time, source, message), adds new entries every
/// 300 milliseconds while open, and empties log and list with "Clean".
class QXLogWindow : public QWidget {
  Q_OBJECT
public:
  /// The open window, or a new one (not yet shown) on `logger`; null stands for the
  /// application's message log.
  static QXLogWindow *Instance(QXLogger *logger = nullptr);
  static QXLogWindow *Existing();

  void ListBox1_Open();
  void BevelButton1_Action();
  void Timer1_Action();
  void CleanLog();
  void UpdateListBox();

protected:
  void keyPressEvent(QKeyEvent *event) override;

private:
  explicit QXLogWindow(QXLogger *logger);

  QXLogger *myLogger;
  QTreeWidget *myList = nullptr;
  QTimer *myTimer = nullptr;
};
