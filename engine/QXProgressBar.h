#pragma once

#include <QImage>
#include <QWidget>

/// A progress bar that draws itself through an off-screen picture, made when the bar is first
/// shown. A maximum of 0 (the state before the first `SetMaximum`) draws an empty bar.
class QXProgressBar : public QWidget {
  Q_OBJECT
public:
  explicit QXProgressBar(QWidget *parent = nullptr);

  /// Sets `Maximum`; `value` stays. Repaints at once.
  void SetMaximum(int32_t maximum);
  /// Sets `value`, at most `Maximum` (no lower bound). Repaints at once.
  void SetValue(int32_t newValue);

  double value = 0;
  double Maximum = 0;

protected:
  void showEvent(QShowEvent *event) override;
  void paintEvent(QPaintEvent *event) override;

private:
  QImage myDBuffer;
};
