#pragma once

class QXWebAnalyser;

/// Opens the results window of a finished run. The application implements it (a new results
/// window that takes the analyser and fills itself while it refuses to close); a headless run
/// has none.
class QXResultPresenter {
public:
  virtual ~QXResultPresenter() = default;
  /// Called on the thread that performed the run, after the result has been handed over.
  virtual void ShowResults(QXWebAnalyser &analyser) = 0;
};
