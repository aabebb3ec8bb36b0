#pragma once

#include "app/shared/QXDecompressProgress.h"

/// The progress sheet of the expansion of a set of log files: the archive bar and name of the
/// gzip expansion, plus the bar of the files handled.
class QXDecompressSetProgress : public QXDecompressProgress {
public:
  virtual void Show() = 0;
  virtual void Close() = 0;
  /// The maximum of the file bar: the number of entries of the list.
  virtual void MaximumFiles(double maximum) = 0;
  /// The value of the file bar: the archive's position in the list, from 1.
  virtual void ValueFiles(double value) = 0;
};
