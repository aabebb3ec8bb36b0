// A run as the application performs it: on a worker thread, reporting to real windows.
#include "app/shared/QXFileRef.h"
#include "app/shared/QXBeep.h"
#include "engine/AnalysisRunner.h"
#include "engine/ProgressWindow.h"
#include "engine/QXWebAnalyser.h"
#include "platform/CommandRegistry.h"
#include "project/wProjectWindow.h"
#include "results/ResultWindow.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitUntil.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QThread>

#include <sys/stat.h>

namespace {

// Builds count identical common-format lines, each ending in LF and carrying one fixed time stamp,
// so every line is one hit in the tests' totals; for example, 3 lines plus 2 lines give 5.
QByteArray lines(int count, const char *host, const char *url) {
  QByteArray out;
  for (int i = 0; i < count; ++i)
    out += QByteArray(host) + " - - [12/May/2004:13:45:10 +0200] \"GET " + url + " HTTP/1.1\" 200 10 \"-\" \"A\"\n";
  return out;
}

// A new analyser with the line end the project window hands it (LF).
std::shared_ptr<QXWebAnalyser> newAnalyser() {
  auto a = QXWebAnalyser::Create();
  a->SetLogLineEnding(2);
  return a;
}

// Writes the bytes to a file in the temporary directory and appends it to the analyser's list; the
// tests expect files to be read in the order they are added.
void addLog(QXWebAnalyser &a, const TempDir &dir, const QString &name, const QByteArray &bytes) {
  a.GetLogFileList().push_back(QXFileRef::Create(dir.write(name, bytes)));
}

// Records every report on the user-interface thread, in the order the window receives them.
// The list outlives the window, which the run deletes at its end.
class RecordingProgressWindow : public ProgressWindow {
public:
  // The list defaults to a fresh one; record is declared before calls, so it is built first and
  // calls can bind to the list it owns.
  explicit RecordingProgressWindow(std::shared_ptr<QStringList> list = std::make_shared<QStringList>())
      : record(std::move(list)), calls(*record) {}
  std::shared_ptr<QStringList> record;
  QStringList &calls;
  // Set once any report arrives off the application's main thread; it is never reset.
  bool wrongThread = false;
  // Optional hook run after each recorded report, letting a test look at other state at the moment
  // of that report.
  std::function<void(RecordingProgressWindow &, const QString &)> onCall;

  // Each override records the call and then forwards it, so the window still updates as the base
  // class does.
  void Show() override { note(QStringLiteral("Show")), ProgressWindow::Show(); }
  void Close() override { note(QStringLiteral("Close")), ProgressWindow::Close(); }
  void SetFileMax(double n) override { note(QStringLiteral("SetFileMax %1").arg(n)), ProgressWindow::SetFileMax(n); }
  void SetMax(double n) override { note(QStringLiteral("SetMax %1").arg(n)), ProgressWindow::SetMax(n); }
  void SetMaxEstimated(double n) override {
    note(QStringLiteral("SetMaxEstimated %1").arg(n)), ProgressWindow::SetMaxEstimated(n);
  }
  void SetAnalyzer(QXWebAnalyser *a) override { note(QStringLiteral("SetAnalyzer")), ProgressWindow::SetAnalyzer(a); }
  void SetFileNameField(const QString &t) override {
    note(QStringLiteral("SetFileNameField ") + t), ProgressWindow::SetFileNameField(t);
  }
  void SetVisualState(int s) override {
    note(QStringLiteral("SetVisualState %1").arg(s)), ProgressWindow::SetVisualState(s);
  }
  void AdvanceTo(double) override { /* paced by time: not part of the fixed order */
  }
  void AdvanceFile() override { note(QStringLiteral("AdvanceFile")), ProgressWindow::AdvanceFile(); }

private:
  // Compares the calling thread with the thread of the application object, so a report made from
  // the worker is caught.
  void note(const QString &call) {
    if (QThread::currentThread() != qApp->thread())
      wrongThread = true;
    calls.append(call);
    if (onCall)
      onCall(*this, call);
  }
};

// What the run's end hands to the results window.
struct Opened {
  int windows = 0;
  // Stays -1 until the opener runs, so a run that never opens results differs from one with 0
  // hits.
  double hits = -1;
  // Whether the master window was visible at the moment the results opened; a null master counts
  // as not visible.
  bool masterVisible = false;
  // Guarded pointer: it reads as null once the results window has been deleted.
  QPointer<ResultWindow> window;
};

// The callback holds opened by reference, so opened must outlive the run. Each call counts itself,
// copies the analyser's hit total, samples master's visibility and opens the results window.
AnalysisRunner::ResultOpener opener(Opened &opened, QWidget *master) {
  return [&opened, master](const std::shared_ptr<QXWebAnalyser> &a) {
    ++opened.windows;
    opened.hits = a->GetTotalHits();
    opened.masterVisible = master && master->isVisible();
    opened.window = ResultWindow::OpenForRun(a);
  };
}

// A missing widget or label yields an empty string, so the comparison fails instead of crashing.
QString fieldText(QWidget *w, const char *name) {
  auto *label = w ? w->findChild<QLabel *>(QLatin1String(name)) : nullptr;
  return label ? label->text() : QString();
}

} // namespace

TEST(AnalysisRunTest, ProgressReachesTheWindowInOrderAndTheResultsWindowOpens) {
  TempDir dir;
  auto a = newAnalyser();
  a->SetReportProperty(1000, QStringLiteral("Run title"));
  addLog(*a, dir, QStringLiteral("one.log"), lines(3, "10.0.0.1", "/a.html"));
  addLog(*a, dir, QStringLiteral("two.log"), lines(2, "10.0.0.2", "/b.html"));
  QWidget master;
  master.show();
  bool masterHiddenDuringRun = false;
  auto *progress = new RecordingProgressWindow;
  // A copy of the shared list stays readable after the run has deleted the progress window.
  const auto record = progress->record;
  // Samples the master's visibility at the file-count report, which comes while the run is under
  // way.
  progress->onCall = [&](RecordingProgressWindow &, const QString &call) {
    if (call == QStringLiteral("SetFileMax 2"))
      masterHiddenDuringRun = !master.isVisible();
  };
  // Turns null when the run deletes the window, guarding the read of wrongThread below.
  QPointer<ProgressWindow> progressAlive = progress;
  Opened opened;
  bool finished = false;
  AnalysisRunner *runner = AnalysisRunner::Start(a, &master, progress, opener(opened, &master));
  ASSERT_NE(runner, nullptr);
  QObject::connect(runner, &AnalysisRunner::finished, [&] { finished = true; });
  ASSERT_TRUE(WaitUntil([&] { return finished; }));
  const QStringList recorded = *record;
  const bool wrongThread = progressAlive ? progress->wrongThread : false;
  // The per-file maximum is the file's size in bytes, so the expected text is built from the files
  // as written.
  const QString size1 = QString::number(QFileInfo(dir.file(QStringLiteral("one.log"))).size());
  const QString size2 = QString::number(QFileInfo(dir.file(QStringLiteral("two.log"))).size());
  // For each file: its size, the analyser, its name with the [Common] format and one advance, with
  // Show before the files and Close after them.
  const QStringList expected = {QStringLiteral("Show"),
                                QStringLiteral("SetFileMax 2"),
                                QStringLiteral("SetMax ") + size1,
                                QStringLiteral("SetAnalyzer"),
                                QStringLiteral("SetFileNameField one.log [Common]"),
                                QStringLiteral("AdvanceFile"),
                                QStringLiteral("SetMax ") + size2,
                                QStringLiteral("SetAnalyzer"),
                                QStringLiteral("SetFileNameField two.log [Common]"),
                                QStringLiteral("AdvanceFile"),
                                QStringLiteral("Close")};
  EXPECT_EQ(recorded, expected) << recorded.join(QLatin1Char('|')).toStdString();
  EXPECT_FALSE(wrongThread);
  EXPECT_TRUE(masterHiddenDuringRun);
  EXPECT_TRUE(opened.masterVisible) << "the project window is shown again before the results open";
  EXPECT_EQ(opened.windows, 1);
  EXPECT_EQ(opened.hits, 5);
  ASSERT_TRUE(opened.window);
  EXPECT_EQ(opened.window->windowTitle(), QStringLiteral("Results - Run title"));
  EXPECT_EQ(fieldText(opened.window, "HitsField"), QStringLiteral("5"));
  // All lines share one stamp, so the first and last dates are equal.
  EXPECT_EQ(fieldText(opened.window, "FirstLogdateField"), QStringLiteral("2004-05-12 13:45:10 - 2004-05-12 13:45:10"));
  EXPECT_FALSE(opened.window->myCancelClose);
  EXPECT_TRUE(opened.window->close());
  // The progress window of the run goes with it.
  EXPECT_TRUE(WaitUntil([&] { return progressAlive.isNull(); }));
}

TEST(AnalysisRunTest, CancelAfterTheFirstFileKeepsOnlyItsCounts) {
  TempDir dir;
  auto a = newAnalyser();
  addLog(*a, dir, QStringLiteral("first.log"), lines(4, "10.0.0.1", "/a.html"));
  // The second entry cannot be opened: its message box holds the worker while Cancel is pressed.
  const QString fifo = dir.file(QStringLiteral("pipe.log"));
  // mkfifo makes a named pipe in the temporary directory; mode 0600 gives the owner read and
  // write.
  ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
  a->GetLogFileList().push_back(QXFileRef::Create(fifo));
  addLog(*a, dir, QStringLiteral("third.log"), lines(7, "10.0.0.3", "/c.html"));

  auto *progress = new RecordingProgressWindow;
  const auto record = progress->record;
  QPointer<RecordingProgressWindow> window = progress;
  QStringList messages;
  int advancesAtMessage = -1;
  bool hiddenByCancel = false;
  // Only the first message acts: it records how many files had finished, cancels as the button
  // would and checks that the window hid. Later messages are only kept.
  auto presenter = [&](const QString &text) {
    messages.append(text);
    if (messages.size() > 1)
      return;
    advancesAtMessage = int(record->count(QStringLiteral("AdvanceFile")));
    window->CancelJob(); // as the Cancel button
    hiddenByCancel = !window->isVisible();
  };
  Opened opened;
  bool finished = false;
  AnalysisRunner *runner = AnalysisRunner::Start(a, nullptr, progress, opener(opened, nullptr), presenter);
  ASSERT_NE(runner, nullptr);
  QObject::connect(runner, &AnalysisRunner::finished, [&] { finished = true; });
  ASSERT_TRUE(WaitUntil([&] { return finished; }));

  // Opening the pipe fails, each time with a message naming it.
  ASSERT_FALSE(messages.isEmpty());
  for (const QString &m : messages)
    EXPECT_TRUE(m.contains(QStringLiteral("pipe.log"))) << m.toStdString();
  // One advance before the message means the pipe failed after the first file was finished.
  EXPECT_EQ(advancesAtMessage, 1) << "the message comes after the first file";
  EXPECT_TRUE(hiddenByCancel);
  EXPECT_EQ(opened.windows, 1);
  EXPECT_EQ(opened.hits, 4) << "only the first file's lines are counted";
  EXPECT_EQ(a->GetTotalHits(), 4);
  // Every remaining file is still announced and counted as done.
  EXPECT_TRUE(record->contains(QStringLiteral("SetFileNameField third.log [Common]")));
  // One advance for each of the three entries, even after the cancel.
  EXPECT_EQ(record->count(QStringLiteral("AdvanceFile")), 3);
  EXPECT_EQ(record->last(), QStringLiteral("Close"));
  if (opened.window)
    opened.window->close();

  // The next run clears the cancel flag and counts everything it can read.
  a->GetLogFileList().erase(a->GetLogFileList().begin() + 1);
  // With the pipe at index 1 removed, first.log and third.log remain: 4 plus 7 lines give 11 hits.
  finished = false;
  // Resets the captured results so the second run's numbers are not mixed with the first's.
  opened = Opened();
  // A plain window and a silent presenter are used, since only the hit total is checked here.
  runner = AnalysisRunner::Start(a, nullptr, new ProgressWindow, opener(opened, nullptr), [](const QString &) {});
  ASSERT_NE(runner, nullptr);
  QObject::connect(runner, &AnalysisRunner::finished, [&] { finished = true; });
  ASSERT_TRUE(WaitUntil([&] { return finished; }));
  EXPECT_EQ(opened.hits, 11);
  if (opened.window)
    opened.window->close();
}

TEST(AnalysisRunTest, ASecondRunOfTheSameProjectIsRefusedWhileTheFirstGoes) {
  TempDir dir;
  auto *project = new wProjectWindow;
  const std::shared_ptr<QXWebAnalyser> a = project->myAnalyser;
  ASSERT_TRUE(a);
  addLog(*a, dir, QStringLiteral("one.log"), lines(5, "10.0.0.1", "/a.html"));
  project->show();
  // The command twice before the run has hidden the project window (a repeated Ctrl+R).
  project->RunAnalysis();
  // Guarded pointer: it becomes null when the first runner is deleted, which the presenter below
  // waits for.
  QPointer<AnalysisRunner> first = project->CurrentRun();
  ASSERT_NE(first, nullptr);
  const int beeps = QXBeep::Count();
  // The repeat must leave the current run in place and beep once.
  project->RunAnalysis();
  EXPECT_EQ(project->CurrentRun(), first.data());
  EXPECT_EQ(QXBeep::Count(), beeps + 1);

  // The next run starts as soon as the first has ended, before the first runner is gone. It
  // holds in a message box (a log it cannot open) while the first runner is deleted.
  const QString fifo = dir.file(QStringLiteral("pipe.log"));
  ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
  Opened opened;
  bool firstGone = false, thirdRefused = false, againFinished = false;
  AnalysisRunner *again = nullptr;
  // Runs inside the second run's message box. Only once the first runner is gone does it try a
  // third start on the same analyser, which must be refused while the second run still holds it.
  auto presenter = [&](const QString &) {
    if (!WaitUntil([&] { return first.isNull(); }, 5000))
      return;
    firstGone = true;
    thirdRefused = AnalysisRunner::Start(a, nullptr, nullptr, {}) == nullptr;
  };
  // Starts the second run from the first one's finished signal, adding the pipe so that this run
  // stops in a message box.
  QObject::connect(first, &AnalysisRunner::finished, [&] {
    EXPECT_EQ(a->GetTotalHits(), 5);
    a->GetLogFileList().push_back(QXFileRef::Create(fifo));
    again = AnalysisRunner::Start(a, nullptr, new ProgressWindow, opener(opened, nullptr), presenter);
    if (again)
      QObject::connect(again, &AnalysisRunner::finished, [&] { againFinished = true; });
  });
  ASSERT_TRUE(WaitUntil([&] { return againFinished; }));
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(firstGone);
  EXPECT_TRUE(thirdRefused) << "the end of the first runner did not free the analyser of the second run";
  // The pipe adds nothing, so the second run counts the same 5 hits.
  EXPECT_EQ(opened.hits, 5);
  // Closes every results window of both runs before waiting for the project window to show again.
  for (QWidget *w : QApplication::topLevelWidgets())
    if (qobject_cast<ResultWindow *>(w))
      w->close();
  // The project window is deleted only once it is visible again.
  ASSERT_TRUE(WaitUntil([&] { return project->isVisible(); }));
  delete project;
}

TEST(AnalysisRunTest, TwoProjectsRunAtOnceWithoutWaitingForEachOther) {
  TempDir dir;
  auto first = newAnalyser();
  auto second = newAnalyser();
  addLog(*first, dir, QStringLiteral("a1.log"), lines(300, "10.0.0.1", "/a.html"));
  const QString fifo = dir.file(QStringLiteral("pipe.log"));
  ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
  first->GetLogFileList().push_back(QXFileRef::Create(fifo));
  addLog(*first, dir, QStringLiteral("a2.log"), lines(20, "10.0.0.1", "/a.html"));
  addLog(*second, dir, QStringLiteral("b1.log"), lines(500, "10.0.0.2", "/b.html"));
  addLog(*second, dir, QStringLiteral("b2.log"), lines(11, "10.0.0.2", "/b.html"));

  Opened openedFirst, openedSecond;
  bool firstDone = false, secondDone = false, secondDoneWhileFirstWaited = false;
  // The first run stays in its message box until the second run has finished: the second one
  // must not wait for the first.
  auto firstMessages = [&](const QString &) { secondDoneWhileFirstWaited = WaitUntil([&] { return secondDone; }); };
  AnalysisRunner *r1 =
      AnalysisRunner::Start(first, nullptr, new ProgressWindow, opener(openedFirst, nullptr), firstMessages);
  AnalysisRunner *r2 =
      AnalysisRunner::Start(second, nullptr, new ProgressWindow, opener(openedSecond, nullptr), [](const QString &) {});
  ASSERT_TRUE(r1 && r2);
  QObject::connect(r1, &AnalysisRunner::finished, [&] { firstDone = true; });
  QObject::connect(r2, &AnalysisRunner::finished, [&] { secondDone = true; });
  // On failure the message lists the flags and window counts, to show which run stalled.
  ASSERT_TRUE(WaitUntil([&] { return firstDone && secondDone; }))
      << firstDone << secondDone << secondDoneWhileFirstWaited << openedFirst.windows << openedSecond.windows;
  EXPECT_TRUE(secondDoneWhileFirstWaited);
  // 300 plus 20 lines; the pipe adds none.
  EXPECT_EQ(openedFirst.hits, 320);
  // 500 plus 11 lines.
  EXPECT_EQ(openedSecond.hits, 511);
  EXPECT_EQ(first->GetTotalHits(), 320);
  EXPECT_EQ(second->GetTotalHits(), 511);
  for (auto *w : {openedFirst.window.data(), openedSecond.window.data()})
    if (w)
      w->close();
}

TEST(AnalysisRunTest, WindowsMayCloseInAnyOrderWhileARunEnds) {
  TempDir dir;
  auto a = newAnalyser();
  // Two files of 20000 lines give 40000 hits in all.
  addLog(*a, dir, QStringLiteral("big.log"), lines(20000, "10.0.0.1", "/a.html"));
  addLog(*a, dir, QStringLiteral("big2.log"), lines(20000, "10.0.0.1", "/a.html"));
  auto *master = new QWidget;
  master->show();
  auto *progress = new ProgressWindow;
  Opened opened;
  bool finished = false;
  AnalysisRunner *runner = AnalysisRunner::Start(a, master, progress, opener(opened, nullptr));
  ASSERT_NE(runner, nullptr);
  QObject::connect(runner, &AnalysisRunner::finished, [&] { finished = true; });
  // The project window and the progress window go while the run is still going; the project
  // drops its analyser, so only the run keeps it.
  delete master;
  delete progress;
  // Watches the analyser without keeping it alive, to see when the last owner lets go.
  std::weak_ptr<QXWebAnalyser> weak = a;
  a.reset();
  ASSERT_TRUE(WaitUntil([&] { return finished; }));
  EXPECT_EQ(opened.hits, 40000);
  ASSERT_TRUE(opened.window);
  EXPECT_TRUE(opened.window->close());
  // Runs pending events and then the deferred deletions, so a window deleted later is gone before
  // the weak pointer is checked.
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(WaitUntil([&] { return weak.expired(); })) << "the results window held the last reference";
}

TEST(AnalysisRunTest, DestroyingARunnerReleasesAWorkerInAMessageBox) {
  TempDir dir;
  auto a = newAnalyser();
  // Saved before the run, to compare with the sink once the runner is destroyed.
  const auto ownSink = a->myMessageSink;
  const QString fifo = dir.file(QStringLiteral("pipe.log"));
  ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
  a->GetLogFileList().push_back(QXFileRef::Create(fifo));
  bool inBox = false;
  AnalysisRunner *runner = nullptr;
  runner = AnalysisRunner::Start(
      a, nullptr, new ProgressWindow, [](const std::shared_ptr<QXWebAnalyser> &) {},
      [&](const QString &) {
        // Sets the flag the wait below needs; the runner is then deleted from inside the worker's
        // message callback and the pointer is cleared.
        inBox = true;
        // The application goes away while the box is open.
        delete runner;
        runner = nullptr;
      });
  ASSERT_NE(runner, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return inBox && !runner; }));
  QCoreApplication::processEvents();
  // The analyser is free again, with its own message sink.
  EXPECT_EQ(a->myMessageSink, ownSink);
  // With an empty list the next run only gives the missing-log message, which the silent presenter
  // absorbs. Start must succeed, showing the analyser is free.
  a->GetLogFileList().clear();
  bool finished = false;
  runner = AnalysisRunner::Start(a, nullptr, nullptr, {}, [](const QString &) {});
  ASSERT_NE(runner, nullptr);
  QObject::connect(runner, &AnalysisRunner::finished, [&] { finished = true; });
  ASSERT_TRUE(WaitUntil([&] { return finished; }));
}

TEST(AnalysisRunTest, ProjectWindowRunsItsAnalyserFromTheMenuCommand) {
  TempDir dir;
  auto *project = new wProjectWindow;
  ASSERT_TRUE(project->myAnalyser);
  addLog(*project->myAnalyser, dir, QStringLiteral("one.log"), lines(9, "10.0.0.1", "/a.html"));
  QPointer<ResultWindow> results;
  EXPECT_TRUE(CommandRegistry::instance().isBoundByWindow(project, QStringLiteral("ProjectRunAnalysis")));
  // Sends the command through the registry with the project as its target, as a menu would.
  ASSERT_TRUE(CommandRegistry::instance().dispatch(QStringLiteral("ProjectRunAnalysis"), -1, project));
  // Looks among the top-level windows for the results window of this project's analyser.
  ASSERT_TRUE(WaitUntil([&] {
    for (QWidget *w : QApplication::topLevelWidgets())
      if (auto *r = qobject_cast<ResultWindow *>(w); r && r->myAnalyzer == project->myAnalyser)
        results = r;
    return !results.isNull();
  }));
  EXPECT_EQ(fieldText(results, "HitsField"), QStringLiteral("9"));
  // The project window shows again after the run, before it is deleted.
  ASSERT_TRUE(WaitUntil([&] { return project->isVisible(); }));
  results->close();
  delete project;
}

TEST(AnalysisRunTest, AProjectWithoutLogFilesSaysSoAndStillOpensEmptyResults) {
  auto a = newAnalyser();
  auto *progress = new RecordingProgressWindow;
  const auto record = progress->record;
  QStringList messages;
  Opened opened;
  bool finished = false;
  AnalysisRunner *runner = AnalysisRunner::Start(a, nullptr, progress, opener(opened, nullptr),
                                                 [&](const QString &text) { messages << text; });
  ASSERT_NE(runner, nullptr);
  QObject::connect(runner, &AnalysisRunner::finished, [&] { finished = true; });
  ASSERT_TRUE(WaitUntil([&] { return finished; }));
  // The empty list gives exactly one message.
  EXPECT_EQ(messages, QStringList(QStringLiteral("Please add at least one logfile to be analyzed.")));
  // No file reports: only Show and Close.
  EXPECT_EQ(*record, (QStringList{QStringLiteral("Show"), QStringLiteral("Close")}));
  EXPECT_EQ(opened.windows, 1);
  ASSERT_TRUE(opened.window);
  // The empty results show text in place of numbers.
  EXPECT_EQ(fieldText(opened.window, "HitsField"), QStringLiteral("No hits."));
  EXPECT_EQ(fieldText(opened.window, "BytesField"), QStringLiteral("n/a"));
  EXPECT_EQ(fieldText(opened.window, "FirstLogdateField"), QStringLiteral("n/a - n/a"));
  opened.window->close();
}
