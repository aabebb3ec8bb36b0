#pragma once

#include "app/shared/QXValue.h"

/// What the remote-log window needs of the project window it serves.
class QXLogfileTarget {
public:
  virtual ~QXLogfileTarget() = default;
  /// Adds one log file to the project; nothing when given none.
  virtual void AddRealLogfile(const QXFileRefRef &file) = 0;
};
