#pragma once

#include <QWidget>

class QTimer;

/// The small turning wheel that shows work in progress. It turns while it is shown.
class QXProgressWheel : public QWidget {
  Q_OBJECT
public:
  explicit QXProgressWheel(QWidget *parent = nullptr);
  /// The spoke drawn darkest, 0 to 11; advances every turn of the timer.
  int Step() const { return myStep; }

protected:
  void paintEvent(QPaintEvent *event) override;
  void showEvent(QShowEvent *event) override;
  void hideEvent(QHideEvent *event) override;

private:
  QTimer *myTimer = nullptr;
  int myStep = 0;
};
