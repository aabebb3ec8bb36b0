#pragma once

#include <QWidget>

/// The feedback form: one window, made on first use.
class SendFeedback : public QWidget {
  Q_OBJECT
public:
  /// The one SendFeedback, created on first use (not shown).
  static SendFeedback *Instance();

private:
  SendFeedback();
};
