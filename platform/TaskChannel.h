#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

class QObject;

/// Carries calls from any thread to the thread of a context object. It is shared by every
/// sender, so a sender may outlive the context: after `close` calls are dropped and a waiting
/// sender is released.
class TaskChannel : public std::enable_shared_from_this<TaskChannel> {
public:
  /// `context` lives on the owner thread and stays alive until `close`.
  static std::shared_ptr<TaskChannel> Create(QObject *context);

  /// Queues `fn` to the owner thread, in call order. False (nothing queued) once closed.
  bool post(std::function<void()> fn);
  /// Runs `fn` on the owner thread and waits until it has returned; from the owner thread it
  /// runs at once. False when the channel is or becomes closed before `fn` has returned.
  bool callBlocking(std::function<void()> fn);
  /// Owner thread: drops later calls and releases every waiting sender.
  void close();
  bool isClosed() const;
  /// Reopens a closed channel for a new run (owner thread).
  void reopen();

  explicit TaskChannel(QObject *context) : myContext(context) {}

private:
  mutable std::mutex myMutex;
  std::condition_variable myChanged;
  QObject *myContext;
  bool myClosed = false;
};
