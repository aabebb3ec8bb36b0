/*
 * Runs an analysis from a project window's command. Run pairs a new progress window with the
 * analyser and hands both to AnalysisRunner::Start, with ResultWindow::OpenForRun as the end step.
 * Bind registers a handler under kItemName that fetches the analyser each time the command fires.
 */
#include "results/RunAnalysisCommand.h"

#include "engine/AnalysisRunner.h"
#include "engine/ProgressWindow.h"
#include "platform/CommandRegistry.h"
#include "results/ResultWindow.h"

#include <QPointer>

const char *const RunAnalysisCommand::kItemName = "ProjectRunAnalysis";

AnalysisRunner *RunAnalysisCommand::Run(QWidget *projectWindow, const std::shared_ptr<QXWebAnalyser> &analyser) {
  if (!analyser)
    return nullptr;
  // A runner that fails to start after taking the window deletes it itself.
  QPointer<ProgressWindow> progress = new ProgressWindow;
  AnalysisRunner *runner = AnalysisRunner::Start(analyser, projectWindow, progress, &ResultWindow::OpenForRun);
  // The QPointer goes null if a failed runner already deleted the window, so this delete never
  // frees it twice.
  if (!runner)
    delete progress.data();
  return runner;
}

void RunAnalysisCommand::Bind(QWidget *projectWindow, std::function<std::shared_ptr<QXWebAnalyser>()> analyserOf) {
  CommandRegistry::instance().bindWindow(projectWindow, QLatin1String(kItemName),
                                         [projectWindow, analyserOf = std::move(analyserOf)](int) {
                                           Run(projectWindow, analyserOf());
                                         });
}
