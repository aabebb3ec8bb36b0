#include "engine/AnalysisRunner.h"

#include "engine/BlockingMessageSink.h"
#include "engine/ProgressWindow.h"
#include "engine/QXResultPresenter.h"
#include "engine/QXWebAnalyser.h"
#include "engine/QueuedAnalysisProgress.h"
#include "engine/QueuedMasterWindow.h"
#include "model/QXAnalysisResult.h"
#include "platform/TaskChannel.h"
#include "platform/WorkerTask.h"

#include <QCoreApplication>

#include <unordered_set>

namespace {

// The analysers with a run in progress (user-interface thread only). A run must not start over
// one that is still going: both would change the same analyser from two threads.
std::unordered_set<const QXWebAnalyser *> &RunningAnalysers() {
  static std::unordered_set<const QXWebAnalyser *> running;
  return running;
}

// Opens the results window on the user-interface thread while the worker waits, so the run
// ends only after the window has been filled.
class QueuedResultPresenter : public QXResultPresenter {
public:
  QueuedResultPresenter(std::shared_ptr<TaskChannel> channel, std::weak_ptr<QXWebAnalyser> analyser,
                        AnalysisRunner::ResultOpener opener)
      : myChannel(std::move(channel)), myAnalyser(std::move(analyser)), myOpener(std::move(opener)) {}

  void HandOver(const std::function<void()> &assign) override {
    // Results windows read the analyser's result on the user-interface thread; a closed
    // channel means the application is going away, and the result goes with it.
    if (!myChannel->callBlocking(assign))
      assign();
  }

  void ShowResults(QXWebAnalyser &) override {
    if (!myOpener)
      return;
    (void)myChannel->callBlocking([analyser = myAnalyser, opener = myOpener] {
      if (auto strong = analyser.lock())
        opener(strong);
    });
  }

private:
  std::shared_ptr<TaskChannel> myChannel;
  // Weak: the analyser holds this presenter.
  std::weak_ptr<QXWebAnalyser> myAnalyser;
  AnalysisRunner::ResultOpener myOpener;
};

} // namespace

AnalysisRunner *AnalysisRunner::Start(const std::shared_ptr<QXWebAnalyser> &analyser, QWidget *master,
                                      ProgressWindow *progress, ResultOpener openResults, MessagePresenter messages,
                                      QThread::Priority priority) {
  if (!analyser || IsRunning(analyser.get()))
    return nullptr;
  auto *runner = new AnalysisRunner(analyser, master, progress, std::move(openResults), std::move(messages));
  QXWebAnalyser *raw = analyser.get();
  // The runner keeps the analyser alive until the worker has ended.
  if (!runner->myTask->start([raw] { raw->DoRun(); }, priority)) {
    delete runner;
    return nullptr;
  }
  return runner;
}

bool AnalysisRunner::IsRunning(const QXWebAnalyser *analyser) {
  return RunningAnalysers().count(analyser) != 0;
}

AnalysisRunner::AnalysisRunner(const std::shared_ptr<QXWebAnalyser> &analyser, QWidget *master,
                               ProgressWindow *progress, ResultOpener openResults, MessagePresenter messages)
    : QObject(QCoreApplication::instance()), myAnalyser(analyser), myPreviousResult(analyser->myAnalysisResult),
      myPreviousSink(analyser->myMessageSink), myMaster(master), myProgress(progress), myTask(new WorkerTask(this)) {
  auto channel = myTask->channel();
  analyser->SetProgressWindow(master ? std::make_shared<QueuedMasterWindow>(channel, master) : nullptr,
                              progress ? std::make_shared<QueuedAnalysisProgress>(channel, progress) : nullptr);
  analyser->SetMessageSink(std::make_shared<BlockingMessageSink>(channel, std::move(messages)));
  analyser->SetResultPresenter(
      std::make_shared<QueuedResultPresenter>(channel, std::weak_ptr<QXWebAnalyser>(analyser), std::move(openResults)));
  connect(myTask, &WorkerTask::finished, this, &AnalysisRunner::runEnded);
  RunningAnalysers().insert(analyser.get());
}

AnalysisRunner::~AnalysisRunner() {
  if (myTask->isRunning())
    myAnalyser->CancelJob();
  delete myTask; // waits for the worker; a worker waiting for a message box is released
  myTask = nullptr;
  if (!myEnded) {
    // Gone before its end: the worker has stopped, so the analyser is free again and gets its
    // own sink back. After the end a new run of the analyser may already hold both.
    myAnalyser->SetMessageSink(myPreviousSink);
    RunningAnalysers().erase(myAnalyser.get());
  }
  // The progress window was made for this run.
  delete myProgress.data();
}

void AnalysisRunner::Cancel() {
  myAnalyser->CancelJob();
}

void AnalysisRunner::runEnded() {
  myPreviousResult.reset();
  // The run's sink speaks through this run's channel, which is closed now.
  myAnalyser->SetMessageSink(myPreviousSink);
  RunningAnalysers().erase(myAnalyser.get());
  myEnded = true;
  emit finished();
  deleteLater();
}
