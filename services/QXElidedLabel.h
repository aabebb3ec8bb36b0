#pragma once

#include <QLabel>

/// A one-line label that shows its text cut with an ellipsis when it is wider than the label, and
/// the whole text as its tool tip then. `text()` is always the whole text.
class QXElidedLabel : public QLabel {
  Q_OBJECT
public:
  explicit QXElidedLabel(QWidget *parent = nullptr);
  /// Sets the text and the tool tip that goes with it.
  void SetText(const QString &text);

protected:
  void paintEvent(QPaintEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

private:
  void UpdateToolTip();
};
