#include "platform/WorkerTask.h"

#include <QCoreApplication>
#include <QThread>

#include <condition_variable>
#include <mutex>

// State the worker may still touch after the task object is gone.
struct WorkerTask::Shared {
  std::mutex mutex;
  std::condition_variable changed;
  bool aborted = false;
};

WorkerTask::WorkerTask(QObject *parent)
    : QObject(parent), myShared(std::make_shared<Shared>()),
      myCanceled(std::make_shared<std::atomic<bool>>(false)) {
  // A worker must never wait on an event loop that has stopped.
  if (auto *app = QCoreApplication::instance())
    connect(app, &QCoreApplication::aboutToQuit, this, &WorkerTask::abortWaiters);
}

WorkerTask::~WorkerTask() {
  cancel();
  abortWaiters();
  if (myThread) {
    myThread->wait();
    delete myThread;
  }
}

void WorkerTask::abortWaiters() {
  std::lock_guard lock(myShared->mutex);
  myShared->aborted = true;
  myShared->changed.notify_all();
}

bool WorkerTask::start(std::function<void()> work) {
  if (myRunning)
    return false;
  if (myThread) {
    myThread->wait();
    delete myThread;
    myThread = nullptr;
  }
  myCanceled->store(false);
  {
    std::lock_guard lock(myShared->mutex);
    myShared->aborted = false;
  }
  myRunning = true;
  myThread = QThread::create([this, work = std::move(work)] {
    work();
    // Queued behind every call the work posted, so `finished` comes last.
    QMetaObject::invokeMethod(
        this,
        [this] {
          myThread->wait();
          myRunning = false;
          emit finished();
        },
        Qt::QueuedConnection);
  });
  myThread->setObjectName(QStringLiteral("WorkerTask"));
  myThread->start();
  return true;
}

void WorkerTask::post(std::function<void()> fn) {
  QMetaObject::invokeMethod(this, std::move(fn), Qt::QueuedConnection);
}

bool WorkerTask::callBlocking(std::function<void()> fn) {
  if (QThread::currentThread() == thread()) {
    fn();
    return true;
  }
  auto shared = myShared;
  auto done = std::make_shared<bool>(false);
  {
    std::lock_guard lock(shared->mutex);
    if (shared->aborted)
      return false;
  }
  QMetaObject::invokeMethod(
      this,
      [shared, done, fn = std::move(fn)] {
        fn();
        std::lock_guard lock(shared->mutex);
        *done = true;
        shared->changed.notify_all();
      },
      Qt::QueuedConnection);
  std::unique_lock lock(shared->mutex);
  shared->changed.wait(lock, [&] { return *done || shared->aborted; });
  return *done;
}

bool WorkerTask::wait(unsigned long ms) {
  if (!myThread)
    return true;
  if (ms == ULONG_MAX)
    return myThread->wait();
  return myThread->wait(QDeadlineTimer(qint64(ms)));
}
