/*
 * Pairs a QThread per run with a TaskChannel. The thread runs the work and then posts a final call
 * that joins it, clears myRunning and emits finished. The cancel flag and channel are shared
 * pointers, so worker code holding them can outlive the task. The destructor cancels and detaches,
 * which releases waiters in callBlocking, then joins.
 */
#include "platform/WorkerTask.h"

#include "platform/TaskChannel.h"

#include <QCoreApplication>
#include <QThread>

WorkerTask::WorkerTask(QObject *parent)
    : QObject(parent), myChannel(TaskChannel::Create(this)), myCanceled(std::make_shared<std::atomic<bool>>(false)) {
  // A worker must never wait on an event loop that has stopped.
  if (auto *app = QCoreApplication::instance())
    connect(app, &QCoreApplication::aboutToQuit, this, [channel = myChannel] { channel->close(); });
}

WorkerTask::~WorkerTask() {
  cancel();
  myChannel->detach();
  if (myThread) {
    myThread->wait();
    delete myThread;
  }
}

bool WorkerTask::start(std::function<void()> work, QThread::Priority priority) {
  if (myRunning)
    return false;
  // The thread of a finished run is joined and freed before a new one is made.
  if (myThread) {
    myThread->wait();
    delete myThread;
    myThread = nullptr;
  }
  myCanceled->store(false);
  // Clears a close left by aboutToQuit, so the new run's calls are accepted.
  myChannel->reopen();
  myRunning = true;
  myThread = QThread::create([this, work = std::move(work)] {
    work();
    // Queued behind every call the work posted, so `finished` comes last.
    myChannel->post([this] {
      // The thread has only to return after posting this, so the wait is short.
      myThread->wait();
      myRunning = false;
      emit finished();
    });
  });
  myThread->setObjectName(QStringLiteral("WorkerTask"));
  myThread->start(priority);
  return true;
}

void WorkerTask::post(std::function<void()> fn) {
  myChannel->post(std::move(fn));
}

bool WorkerTask::callBlocking(std::function<void()> fn) {
  return myChannel->callBlocking(std::move(fn));
}

bool WorkerTask::wait(unsigned long ms) {
  if (!myThread)
    return true;
  // ULONG_MAX means no limit and uses the untimed wait.
  if (ms == ULONG_MAX)
    return myThread->wait();
  return myThread->wait(QDeadlineTimer(qint64(ms)));
}
