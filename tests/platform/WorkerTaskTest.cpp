/*
 * Checks WorkerTask from the owner's side: start runs a function on a second thread, post and
 * callBlocking send calls from it back to the owner thread, and finished is emitted there after
 * every posted call has run. The tests also pin down that a second start is refused while running,
 * that cancel is seen by the worker and reset by the next start, that destroying a task releases a
 * blocked worker, that a channel outlives its task, that two tasks are served at once even inside
 * a nested loop, and that the requested thread priority is used.
 */
#include "platform/WorkerTask.h"

#include "platform/TaskChannel.h"
#include "tests/support/WaitUntil.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

// The worker posts 100 calls; each must run on the owner thread in posting order, and the finished
// handler adds -1 after them, so the vector must read 0..99 then -1, 101 entries in all.
TEST(WorkerTaskTest, PostedCallsRunInOrderOnTheOwnerThreadBeforeFinished) {
  WorkerTask task;
  std::vector<int> seen;
  std::atomic<bool> wrongThread = false;
  QThread *uiThread = QThread::currentThread();
  QThread *workerThread = nullptr;
  bool finished = false;
  QObject::connect(&task, &WorkerTask::finished, [&] {
    seen.push_back(-1);
    finished = true;
  });
  // The index is captured by value so each posted call pushes its own number, not the loop's last
  // value.
  ASSERT_TRUE(task.start([&] {
    workerThread = QThread::currentThread();
    for (int i = 0; i < 100; ++i)
      task.post([&, i] {
        if (QThread::currentThread() != uiThread)
          wrongThread = true;
        seen.push_back(i);
      });
  }));
  // A start while the first work is running returns false and leaves that work alone.
  EXPECT_FALSE(task.start([] {})) << "a second start while running is refused";
  ASSERT_TRUE(WaitUntil([&] { return finished; }, 10000));
  EXPECT_FALSE(wrongThread);
  EXPECT_NE(workerThread, uiThread);
  ASSERT_EQ(seen.size(), 101u);
  for (int i = 0; i < 100; ++i)
    EXPECT_EQ(seen[size_t(i)], i);
  EXPECT_EQ(seen.back(), -1);
  EXPECT_FALSE(task.isRunning());
}

// callBlocking returns true once the call has run on the owner thread; only then does the worker
// go on, so `answer` reads 42 set inside the call.
TEST(WorkerTaskTest, BlockingCallWaitsForTheAnswer) {
  WorkerTask task;
  int answer = 0;
  bool ok = false;
  bool finished = false;
  QObject::connect(&task, &WorkerTask::finished, [&] { finished = true; });
  ASSERT_TRUE(task.start([&] {
    int local = 0;
    // The worker writes `answer` only after callBlocking has returned.
    ok = task.callBlocking([&] {
      // The worker stays blocked while the owner runs a nested event loop (a message box).
      QEventLoop loop;
      QTimer::singleShot(50, &loop, &QEventLoop::quit);
      loop.exec();
      local = 42;
    });
    answer = local;
  }));
  ASSERT_TRUE(WaitUntil([&] { return finished; }, 10000));
  EXPECT_TRUE(ok);
  EXPECT_EQ(answer, 42);
}

// The worker blocks in callBlocking while the owner never serves it; leaving the scope destroys
// the task, which must make callBlocking return false.
TEST(WorkerTaskTest, DestroyingTheTaskReleasesAWorkerWaitingForTheOwner) {
  std::atomic<bool> returned = false;
  // Starts true so a false result proves callBlocking itself returned false.
  std::atomic<bool> result = true;
  std::atomic<bool> waiting = false;
  {
    WorkerTask task;
    ASSERT_TRUE(task.start([&] {
      waiting = true;
      result = task.callBlocking([] {});
      returned = true;
    }));
    // Spin until the worker has begun, then give it 20 ms more to enter callBlocking before the
    // task is destroyed.
    while (!waiting)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The owner never runs its event loop here: the destructor must not deadlock.
  }
  EXPECT_TRUE(returned);
  EXPECT_FALSE(result);
  // The dropped call never runs later either.
  QCoreApplication::processEvents();
}

// The worker loops until it sees the cancel flag; a later start must begin with the flag cleared.
TEST(WorkerTaskTest, CancelFlagIsSeenByTheWorkerAndClearedByTheNextStart) {
  WorkerTask task;
  std::atomic<int> loops = 0;
  bool finished = false;
  QObject::connect(&task, &WorkerTask::finished, [&] { finished = true; });
  ASSERT_TRUE(task.start([&] {
    while (!task.isCanceled())
      ++loops;
  }));
  task.cancel();
  ASSERT_TRUE(WaitUntil([&] { return finished; }, 10000));
  finished = false;
  // Starts true so the test fails unless the new work reads the flag as false.
  bool canceledAtStart = true;
  ASSERT_TRUE(task.start([&] { canceledAtStart = task.isCanceled(); }));
  ASSERT_TRUE(WaitUntil([&] { return finished; }, 10000));
  EXPECT_FALSE(canceledAtStart);
}

// The first work waits up to 5000 ms for the second to finish its blocking call; if tasks ran one
// after another, firstSawSecond would stay false.
TEST(WorkerTaskTest, TwoTasksRunAtOnceWithoutWaitingForEachOther) {
  WorkerTask first;
  WorkerTask second;
  std::atomic<bool> secondRan = false;
  std::atomic<bool> firstSawSecond = false;
  int finished = 0;
  QObject::connect(&first, &WorkerTask::finished, [&] { ++finished; });
  QObject::connect(&second, &WorkerTask::finished, [&] { ++finished; });
  // The first work can only end well while the second runs beside it.
  ASSERT_TRUE(first.start([&] {
    for (int i = 0; i < 5000 && !secondRan; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    firstSawSecond = secondRan.load();
  }));
  ASSERT_TRUE(second.start([&] {
    second.callBlocking([] {});
    secondRan = true;
  }));
  ASSERT_TRUE(WaitUntil([&] { return finished == 2; }, 10000));
  EXPECT_TRUE(firstSawSecond);
}

// The channel is shared, so it stays valid after the task is gone and reports itself closed.
TEST(WorkerTaskTest, ChannelOutlivesTheTaskAndDropsLaterCalls) {
  std::shared_ptr<TaskChannel> channel;
  bool ran = false;
  {
    WorkerTask task;
    channel = task.channel();
    // Posting is accepted while the task exists, yet the call is dropped when the task is
    // destroyed.
    EXPECT_TRUE(channel->post([&] { ran = true; }));
  }
  QCoreApplication::processEvents();
  EXPECT_FALSE(ran) << "a call queued to a task that went is dropped";
  EXPECT_TRUE(channel->isClosed());
  EXPECT_FALSE(channel->post([&] { ran = true; }));
  // callBlocking on a closed channel must return false from another thread at once; if it waited,
  // join would hang.
  std::thread sender([&] { EXPECT_FALSE(channel->callBlocking([&] { ran = true; })); });
  sender.join();
  EXPECT_FALSE(ran);
}

// A call of one task that runs a modal loop (a message box) must not hold up the calls of
// another task: they are served inside that loop.
TEST(WorkerTaskTest, AModalLoopInOneTaskKeepsServingAnother) {
  // Forty rounds give timing problems a chance to show; each round gets fresh tasks.
  int stalled = 0;
  for (int round = 0; round < 40; ++round) {
    WorkerTask a;
    WorkerTask b;
    bool bDone = false;
    int finished = 0;
    QObject::connect(&a, &WorkerTask::finished, [&] { ++finished; });
    QObject::connect(&b, &WorkerTask::finished, [&] { ++finished; });
    ASSERT_TRUE(a.start([&] {
      // Twenty posts of task a queue ahead of its blocking call.
      for (int i = 0; i < 20; ++i)
        a.post([] {});
      // a's blocking call runs a nested loop that polls bDone every millisecond and quits once b
      // has finished; if b is not served within 2000 ms the round counts as stalled.
      a.callBlocking([&] {
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
          if (bDone)
            loop.quit();
        });
        poll.start(1);
        QTimer::singleShot(2000, &loop, [&] {
          ++stalled;
          loop.quit();
        });
        loop.exec();
      });
    }));
    // b's posts, its blocking call and the final post that sets bDone must all be served inside
    // a's nested loop.
    ASSERT_TRUE(b.start([&] {
      for (int i = 0; i < 20; ++i)
        b.post([] {});
      b.callBlocking([] {});
      b.post([&] { bDone = true; });
    }));
    ASSERT_TRUE(WaitUntil([&] { return finished == 2; }, 10000));
  }
  EXPECT_EQ(stalled, 0);
}

// Each priority passed to start must be the one the worker thread reports while the work runs;
// wait(10000) must return true once the work has ended.
TEST(WorkerTaskTest, WorkRunsAtTheRequestedPriority) {
  for (const QThread::Priority priority : {QThread::NormalPriority, QThread::HighPriority, QThread::HighestPriority}) {
    SCOPED_TRACE(int(priority));
    WorkerTask task;
    std::atomic<int> seen = -1;
    ASSERT_TRUE(task.start([&] { seen = int(QThread::currentThread()->priority()); }, priority));
    ASSERT_TRUE(task.wait(10000));
    EXPECT_EQ(seen.load(), int(priority));
  }
}
