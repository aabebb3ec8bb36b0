#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

class QObject;
class QSocketNotifier;
class QThread;

/// Carries calls from any thread to the thread that owns a context object, in call order. It
/// is shared by every sender, so a sender may outlive the context: after `close` calls are
/// dropped and a waiting sender is released.
///
/// The owner thread is woken through an event descriptor watched by a socket notifier, not by
/// posted events: a modal loop that one channel's call runs (a message box) must go on serving
/// the other channels, and posted events from other threads are not reliably delivered inside
/// such a nested loop by the glib event dispatcher.
class TaskChannel : public std::enable_shared_from_this<TaskChannel> {
public:
  /// Call on the owner thread; the notifier becomes a child of `context`.
  static std::shared_ptr<TaskChannel> Create(QObject *context);
  ~TaskChannel();
  TaskChannel(const TaskChannel &) = delete;
  TaskChannel &operator=(const TaskChannel &) = delete;

  /// Queues `fn` to the owner thread. False (nothing queued) once closed.
  bool post(std::function<void()> fn);
  /// Runs `fn` on the owner thread and waits until it has returned; from the owner thread it
  /// runs at once. False when the channel is or becomes closed before `fn` has returned.
  bool callBlocking(std::function<void()> fn);
  /// Owner thread: drops the queued calls and later ones, and releases every waiting sender.
  void close();
  bool isClosed() const;
  /// Reopens a closed channel for a new run (owner thread).
  void reopen();
  /// Owner thread: stops watching for calls; the context is about to go.
  void detach();

  TaskChannel() = default;

private:
  void drain();
  void wake();

  mutable std::mutex myMutex;
  std::condition_variable myChanged;
  std::deque<std::function<void()>> myQueue;
  bool myClosed = false;
  int myEventFd = -1;
  QThread *myOwnerThread = nullptr;
  QSocketNotifier *myNotifier = nullptr;
};
