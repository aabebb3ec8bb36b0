#pragma once

#include <functional>

class QXWebAnalyser;

/// Opens the results window of a finished run. The application implements it (a new results
/// window that takes the analyser and fills itself while it refuses to close); a headless run
/// has none.
class QXResultPresenter {
public:
  virtual ~QXResultPresenter() = default;
  /// Performs the hand-over of a finished run's result (`assign`) where the windows read
  /// results, so none of them sees the pointer change while it reads. Runs it at once by default.
  virtual void HandOver(const std::function<void()> &assign) { assign(); }
  /// Called on the thread that performed the run, after the result has been handed over.
  virtual void ShowResults(QXWebAnalyser &analyser) = 0;
};
