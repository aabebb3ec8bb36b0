#pragma once

#include <QWidget>

class QTimer;

/// A small spinning wheel that says work is going on; it turns only while it is visible.
class QXProgressWheel : public QWidget {
  Q_OBJECT
public:
  explicit QXProgressWheel(QWidget *parent = nullptr);

protected:
  void paintEvent(QPaintEvent *event) override;
  void showEvent(QShowEvent *event) override;
  void hideEvent(QHideEvent *event) override;

private:
  QTimer *myTimer;
  int myStep = 0;
};
