#include "platform/TaskChannel.h"

#include <QMetaObject>
#include <QObject>
#include <QThread>

std::shared_ptr<TaskChannel> TaskChannel::Create(QObject *context) {
  return std::make_shared<TaskChannel>(context);
}

bool TaskChannel::post(std::function<void()> fn) {
  // The lock keeps `close` (and with it the context's end) from overtaking the queuing.
  std::lock_guard lock(myMutex);
  if (myClosed)
    return false;
  QMetaObject::invokeMethod(myContext, std::move(fn), Qt::QueuedConnection);
  return true;
}

bool TaskChannel::callBlocking(std::function<void()> fn) {
  std::unique_lock lock(myMutex);
  if (myClosed)
    return false;
  if (QThread::currentThread() == myContext->thread()) {
    lock.unlock();
    fn();
    return true;
  }
  auto done = std::make_shared<bool>(false);
  auto self = shared_from_this();
  QMetaObject::invokeMethod(
      myContext,
      [self, done, fn = std::move(fn)] {
        fn();
        std::lock_guard inner(self->myMutex);
        *done = true;
        self->myChanged.notify_all();
      },
      Qt::QueuedConnection);
  myChanged.wait(lock, [&] { return *done || myClosed; });
  return *done;
}

void TaskChannel::close() {
  std::lock_guard lock(myMutex);
  myClosed = true;
  myChanged.notify_all();
}

bool TaskChannel::isClosed() const {
  std::lock_guard lock(myMutex);
  return myClosed;
}

void TaskChannel::reopen() {
  std::lock_guard lock(myMutex);
  myClosed = false;
}
