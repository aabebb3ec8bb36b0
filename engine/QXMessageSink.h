#pragma once

#include <QString>

/// Where the engine's message boxes go. The application shows a modal box (blocking the worker
/// until it is answered); tests record the texts.
class QXMessageSink {
public:
  virtual ~QXMessageSink() = default;
  virtual void ShowMessage(const QString &text) = 0;
};
