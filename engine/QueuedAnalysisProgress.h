#pragma once

#include "engine/QXAnalysisProgress.h"

#include <QPointer>

#include <memory>

class ProgressWindow;
class TaskChannel;

/// The progress window as a run on a worker thread sees it: every call is queued, in order, to
/// the window on the user-interface thread. Calls after the window or the task went do nothing.
class QueuedAnalysisProgress : public QXAnalysisProgress {
public:
  QueuedAnalysisProgress(std::shared_ptr<TaskChannel> channel, ProgressWindow *window);

  void Show() override;
  void Close() override;
  void SetFileMax(double files) override;
  void SetMax(double bytes) override;
  void SetMaxEstimated(double bytes) override;
  void SetAnalyzer(QXWebAnalyser *analyser) override;
  void SetFileNameField(const QString &label) override;
  void SetVisualState(int state) override;
  void AdvanceTo(double bytesRead) override;
  void AdvanceFile() override;

private:
  template <typename Fn> void send(Fn fn);

  std::shared_ptr<TaskChannel> myChannel;
  QPointer<ProgressWindow> myWindow;
};
