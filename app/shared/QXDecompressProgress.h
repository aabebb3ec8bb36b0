#pragma once

class QString;

/// What the gzip expansion feeds to the decompression progress window: the bar of the current
/// archive and its file name. The window itself belongs to the analyser's expansion of a file set.
class QXDecompressProgress {
public:
  virtual ~QXDecompressProgress() = default;
  /// The maximum of the current-archive bar (taken as a 32-bit integer).
  virtual void Maximum(double maximum) = 0;
  /// The value of the current-archive bar (taken as a 32-bit integer).
  virtual void Value(double value) = 0;
  virtual void FileName(const QString &name) = 0;
  /// Redraws both bars at once.
  virtual void UpdateProgress() = 0;
};
