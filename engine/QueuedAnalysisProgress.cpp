/*
 * Forwards each progress call of the analysis run to the progress window by posting a closure on
 * the task channel. Each closure captures its arguments by value and the window as a guarded
 * pointer, so the window is touched only when the posted task runs.
 */
#include "engine/QueuedAnalysisProgress.h"

#include "engine/ProgressWindow.h"
#include "platform/TaskChannel.h"

QueuedAnalysisProgress::QueuedAnalysisProgress(std::shared_ptr<TaskChannel> channel, ProgressWindow *window)
    : myChannel(std::move(channel)), myWindow(window) {}

template <typename Fn> void QueuedAnalysisProgress::send(Fn fn) {
  // The window is only looked at on its own thread.
  myChannel->post([window = myWindow, fn = std::move(fn)] {
    // The QPointer copy is null once the window is destroyed, so a task that runs after that does
    // nothing.
    if (window)
      fn(*window);
  });
}

void QueuedAnalysisProgress::Show() {
  send([](ProgressWindow &w) { w.Show(); });
}

void QueuedAnalysisProgress::Close() {
  send([](ProgressWindow &w) { w.Close(); });
}

void QueuedAnalysisProgress::SetFileMax(double files) {
  send([files](ProgressWindow &w) { w.SetFileMax(files); });
}

void QueuedAnalysisProgress::SetMax(double bytes) {
  send([bytes](ProgressWindow &w) { w.SetMax(bytes); });
}

void QueuedAnalysisProgress::SetMaxEstimated(double bytes) {
  send([bytes](ProgressWindow &w) { w.SetMaxEstimated(bytes); });
}

void QueuedAnalysisProgress::SetAnalyzer(QXWebAnalyser *analyser) {
  send([analyser](ProgressWindow &w) { w.SetAnalyzer(analyser); });
}

void QueuedAnalysisProgress::SetFileNameField(const QString &label) {
  // The label is captured as a copy, so the caller's string need not outlive the posted task.
  send([label](ProgressWindow &w) { w.SetFileNameField(label); });
}

void QueuedAnalysisProgress::SetVisualState(int state) {
  send([state](ProgressWindow &w) { w.SetVisualState(state); });
}

void QueuedAnalysisProgress::AdvanceTo(double bytesRead) {
  send([bytesRead](ProgressWindow &w) { w.AdvanceTo(bytesRead); });
}

void QueuedAnalysisProgress::AdvanceFile() {
  send([](ProgressWindow &w) { w.AdvanceFile(); });
}
