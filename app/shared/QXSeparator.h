#pragma once

#include <QFrame>

/// The sunken line that separates groups of controls in a form.
class QXSeparator : public QFrame {
public:
  explicit QXSeparator(Qt::Orientation orientation, QWidget *parent = nullptr);
};
