#pragma once

#include <QObject>
#include <QThread>

#include <atomic>
#include <climits>
#include <functional>
#include <memory>

class TaskChannel;

/// Runs one piece of work on a thread of its own and carries its calls back to the thread that
/// owns the task (the user-interface thread). Each task has its own thread and its own state, so
/// two tasks never wait for each other.
class WorkerTask : public QObject {
  Q_OBJECT
public:
  explicit WorkerTask(QObject *parent = nullptr);
  /// Cancels, releases a worker that waits in `callBlocking`, and waits for the thread to end.
  ~WorkerTask() override;

  /// Starts `work` on a new thread of the given priority. False when the previous work is still
  /// running.
  [[nodiscard]] bool start(std::function<void()> work, QThread::Priority priority = QThread::InheritPriority);
  /// True from `start` until `finished` has been emitted.
  bool isRunning() const { return myRunning; }

  /// Sets the cancel flag; the work reads it with `isCanceled` (any thread).
  void cancel() { myCanceled->store(true, std::memory_order_relaxed); }
  bool isCanceled() const { return myCanceled->load(std::memory_order_relaxed); }
  /// The flag itself, for code that keeps a pointer to it; lives as long as the task.
  std::atomic<bool> &cancelFlag() { return *myCanceled; }

  /// Any thread: queues `fn` to run on the owner thread in call order. Dropped when the task is
  /// destroyed before it runs.
  void post(std::function<void()> fn);
  /// Any thread: runs `fn` on the owner thread and returns once it has returned (from the owner
  /// thread itself it runs `fn` at once). False, without waiting further, when the task is
  /// destroyed or the application quits before `fn` has run to its end.
  bool callBlocking(std::function<void()> fn);

  /// The channel of `post` and `callBlocking`, for senders that may outlive the task: it is
  /// closed when the task goes or the application quits.
  std::shared_ptr<TaskChannel> channel() const { return myChannel; }

  /// Owner thread: waits until the thread has ended; false on time-out.
  bool wait(unsigned long ms = ULONG_MAX);

signals:
  /// On the owner thread, after the work has returned and every call it posted has run.
  void finished();

private:
  std::shared_ptr<TaskChannel> myChannel;
  std::shared_ptr<std::atomic<bool>> myCanceled;
  QThread *myThread = nullptr;
  bool myRunning = false;
};
