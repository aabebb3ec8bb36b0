#pragma once

#include <QString>

/// Where the model shows a message box (an illegal special pattern, a cache insert that the
/// database refused). The application shows it modally and returns when it is dismissed.
class QXMessageSink {
public:
  virtual ~QXMessageSink() = default;
  virtual void ShowMessage(const QString &message) = 0;
};
