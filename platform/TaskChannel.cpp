/*
 * Implements a call queue across threads. Senders push functions under the mutex and add to an
 * eventfd counter. A QSocketNotifier on the owner thread sees the descriptor become readable, and
 * drain runs the queue in order. callBlocking wraps its call so that it sets a shared done flag
 * and signals the condition variable on which the sender waits. close sets the flag, empties the
 * queue and wakes all waiters; reopen clears the flag; detach also deletes the notifier.
 */
#include "platform/TaskChannel.h"

#include <QObject>
#include <QSocketNotifier>
#include <QThread>

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

std::shared_ptr<TaskChannel> TaskChannel::Create(QObject *context) {
  auto channel = std::make_shared<TaskChannel>();
  channel->myOwnerThread = context->thread();
  // If eventfd fails there is no notifier, and post and callBlocking refuse every call.
  channel->myEventFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (channel->myEventFd >= 0) {
    channel->myNotifier = new QSocketNotifier(channel->myEventFd, QSocketNotifier::Read, context);
    QObject::connect(channel->myNotifier, &QSocketNotifier::activated, context,
                     [weak = std::weak_ptr<TaskChannel>(channel)] {
                       if (auto strong = weak.lock())
                         strong->drain();
                     });
  }
  return channel;
}

TaskChannel::~TaskChannel() {
  if (myEventFd >= 0)
    ::close(myEventFd);
}

void TaskChannel::wake() {
  const uint64_t one = 1;
  // The counter only needs to become non-zero; a full counter is readable already.
  [[maybe_unused]] const ssize_t written = ::write(myEventFd, &one, sizeof one);
}

void TaskChannel::drain() {
  uint64_t count = 0;
  // Reading resets the counter to zero, so the notifier goes quiet until the next wake;
  // EFD_NONBLOCK makes an extra read fail instead of blocking.
  [[maybe_unused]] const ssize_t got = ::read(myEventFd, &count, sizeof count);
  // Calls queued while one of them runs a modal loop are served by the next wake-up.
  for (;;) {
    std::function<void()> fn;
    {
      std::lock_guard lock(myMutex);
      if (myClosed || myQueue.empty())
        return;
      fn = std::move(myQueue.front());
      myQueue.pop_front();
    }
    // Runs without the lock, so fn may post further calls without deadlocking.
    fn();
  }
}

bool TaskChannel::post(std::function<void()> fn) {
  {
    std::lock_guard lock(myMutex);
    if (myClosed || myEventFd < 0)
      return false;
    myQueue.push_back(std::move(fn));
  }
  wake();
  return true;
}

bool TaskChannel::callBlocking(std::function<void()> fn) {
  // Only this thread drains the queue, so waiting here for itself would never end.
  if (QThread::currentThread() == myOwnerThread) {
    if (isClosed())
      return false;
    fn();
    return true;
  }
  // `done` and `self` are shared so the wrapper can reach the flag and the mutex independently of
  // this stack frame.
  auto done = std::make_shared<bool>(false);
  auto self = shared_from_this();
  std::unique_lock lock(myMutex);
  if (myClosed || myEventFd < 0)
    return false;
  myQueue.push_back([self, done, fn = std::move(fn)] {
    fn();
    // Setting `done` under the mutex keeps the waiter from missing the notification between its
    // check and its sleep.
    std::lock_guard inner(self->myMutex);
    *done = true;
    self->myChanged.notify_all();
  });
  wake();
  // The predicate absorbs spurious wake-ups; after close it returns false unless fn had already
  // finished.
  myChanged.wait(lock, [&] { return *done || myClosed; });
  return *done;
}

void TaskChannel::close() {
  std::deque<std::function<void()>> dropped;
  {
    std::lock_guard lock(myMutex);
    myClosed = true;
    dropped.swap(myQueue);
    myChanged.notify_all();
  }
  // The dropped calls are destroyed without the lock held.
}

bool TaskChannel::isClosed() const {
  std::lock_guard lock(myMutex);
  return myClosed;
}

void TaskChannel::reopen() {
  std::lock_guard lock(myMutex);
  myClosed = false;
}

void TaskChannel::detach() {
  close();
  // Ends the watching; the eventfd itself stays open until the channel is destroyed.
  delete myNotifier;
  myNotifier = nullptr;
}
