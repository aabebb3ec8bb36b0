#pragma once

#include <QString>

class QXWebAnalyser;

/// What a run reports to its progress window. The application implements it over its window
/// (queued to the user-interface thread); tests record the calls.
class QXAnalysisProgress {
public:
  virtual ~QXAnalysisProgress() = default;

  virtual void Show() = 0;
  virtual void Close() = 0;
  /// Number of files of the run, once before the first file.
  virtual void SetFileMax(double files) = 0;
  /// Size of the current file in bytes.
  virtual void SetMax(double bytes) = 0;
  /// An estimated size (twenty times the compressed length of a gzip file).
  virtual void SetMaxEstimated(double bytes) = 0;
  virtual void SetAnalyzer(QXWebAnalyser *analyser) = 0;
  /// The file's name followed by its format suffix.
  virtual void SetFileNameField(const QString &label) = 0;
  /// 1 while visitor addresses are resolved, 0 otherwise.
  virtual void SetVisualState(int state) = 0;
  virtual void AdvanceTo(double bytesRead) = 0;
  virtual void AdvanceFile() = 0;
};
