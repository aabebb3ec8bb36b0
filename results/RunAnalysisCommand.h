#pragma once

#include <functional>
#include <memory>

class AnalysisRunner;
class QWidget;
class QXWebAnalyser;

/// The project window's "ProjectRunAnalysis" command: a new progress window for the run, handed
/// to the analyser, the run on a worker thread, and a results window at its end.
class RunAnalysisCommand {
public:
  static const char *const kItemName;

  /// Starts a run of `analyser` with `projectWindow` hidden meanwhile. Null when no analyser.
  static AnalysisRunner *Run(QWidget *projectWindow, const std::shared_ptr<QXWebAnalyser> &analyser);
  /// Binds the command on `projectWindow`; `analyserOf` gives the window's analyser when chosen.
  static void Bind(QWidget *projectWindow, std::function<std::shared_ptr<QXWebAnalyser>()> analyserOf);
};
