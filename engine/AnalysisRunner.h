#pragma once

#include <QObject>
#include <QPointer>
#include <QThread>

#include <functional>
#include <memory>

class ProgressWindow;
class QWidget;
class QXAnalysisResult;
class QXWebAnalyser;
class QXMessageSink;
class WorkerTask;

/// One analysis run of a project in the application: `DoRun` on a worker thread of its own,
/// its progress queued to the progress window, its message boxes shown modally while the worker
/// waits, and the results window opened on the user-interface thread. Each run has its own
/// runner, so runs of several projects never wait for each other.
class AnalysisRunner : public QObject {
  Q_OBJECT
public:
  /// Opens the results window of a finished run (on the user-interface thread).
  using ResultOpener = std::function<void(const std::shared_ptr<QXWebAnalyser> &analyser)>;
  using MessagePresenter = std::function<void(const QString &text)>;

  /// Starts a run of `analyser`, with `master` hidden meanwhile and `progress` reporting. The
  /// runner deletes itself after `finished`; it and the analyser stay alive until then, whatever
  /// windows close. Null when the analyser is missing or a run of it is still in progress. The
  /// worker thread runs at `priority`.
  static AnalysisRunner *Start(const std::shared_ptr<QXWebAnalyser> &analyser, QWidget *master,
                               ProgressWindow *progress, ResultOpener openResults, MessagePresenter messages = {},
                               QThread::Priority priority = QThread::InheritPriority);
  /// Whether a run of `analyser` is starting or going.
  static bool IsRunning(const QXWebAnalyser *analyser);
  /// Cancels the run and waits for its thread.
  ~AnalysisRunner() override;

  /// Cancels the run as the progress window's Cancel does.
  void Cancel();
  WorkerTask &Task() { return *myTask; }

signals:
  /// After the results window has been opened and the worker has ended.
  void finished();

private:
  AnalysisRunner(const std::shared_ptr<QXWebAnalyser> &analyser, QWidget *master, ProgressWindow *progress,
                 ResultOpener openResults, MessagePresenter messages);
  void runEnded();

  std::shared_ptr<QXWebAnalyser> myAnalyser;
  /// The previous run's result, held until the new one is handed over, so that a results
  /// window of an earlier run never sees it freed on the worker.
  std::shared_ptr<QXAnalysisResult> myPreviousResult;
  // The sink the analyser had before the run; it gets it back when the run ends.
  std::shared_ptr<QXMessageSink> myPreviousSink;
  QPointer<QWidget> myMaster;
  QPointer<ProgressWindow> myProgress;
  WorkerTask *myTask = nullptr;
  bool myEnded = false;
};
