// The results and details windows on a report of 1,000,000 keys (a log whose every URL is
// distinct), driven through their own widgets offscreen: the first switch to the report's chart,
// a keystroke in either filter field, and a repaint at 1,000 and at 1,000,000 keys. Each timed
// step ends when the window has painted what the step changed.
#include "bench/QtBenchmarkMain.h"
#include "details/QXDetaiLView.h"
#include "engine/QXWebAnalyser.h"
#include "model/QXAnalysisResult.h"
#include "results/ResultWindow.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

#include <map>
#include <memory>
#include <string>

namespace {

constexpr int kManyKeys = 1'000'000;

// The analysers made so far, kept for the next benchmark; emptied before the application ends,
// as an analyser's resolver holds a database connection.
std::map<std::pair<int, bool>, std::shared_ptr<QXWebAnalyser>> &MadeAnalysers() {
  static std::map<std::pair<int, bool>, std::shared_ptr<QXWebAnalyser>> made;
  return made;
}

// An analyser whose last run counted `keys` distinct requested URLs, each once (a log whose
// every URL is distinct), or with `spread` each 1 to 50 times.
std::shared_ptr<QXWebAnalyser> AnalyserWithURLs(int keys, bool spread = false) {
  std::shared_ptr<QXWebAnalyser> &analyser = MadeAnalysers()[{keys, spread}];
  if (!analyser) {
    auto result = QXAnalysisResult::Create();
    std::string url;
    for (int i = 0; i < keys; ++i) {
      url = "/bike/battery-repair-" + std::to_string(i) + ".html";
      result->myRequestedURLs->Add(url, spread ? double(1 + (int64_t(i) * 7919) % 50) : 1.0);
    }
    result->myTotalAccess = keys;
    analyser = QXWebAnalyser::Create();
    analyser->myAnalysisResult = result;
  }
  return analyser;
}

// Everything the event loop has to do now: posted events, layouts and paints.
void Settle() {
  QCoreApplication::sendPostedEvents();
  QApplication::processEvents();
}

QTreeWidgetItem *Row(QTreeWidget *tree, QTreeWidgetItem *parent, const QString &text) {
  const int count = parent ? parent->childCount() : tree->topLevelItemCount();
  for (int i = 0; i < count; ++i) {
    QTreeWidgetItem *item = parent ? parent->child(i) : tree->topLevelItem(i);
    if (item->text(0) == text)
      return item;
  }
  return nullptr;
}

// A results window of the run, its "Pages" folder open, "All pages" not yet shown.
struct ResultsOnPages {
  explicit ResultsOnPages(int keys, bool spread = false)
      : window(ResultWindow::OpenForRun(AnalyserWithURLs(keys, spread))) {
    tree = window->findChild<QTreeWidget *>(QStringLiteral("ReportListBox"));
    filter = window->findChild<QLineEdit *>(QStringLiteral("MainFilterField"));
    QTreeWidgetItem *pages = Row(tree, nullptr, QStringLiteral("Pages"));
    pages->setExpanded(true);
    allPages = Row(tree, pages, QStringLiteral("All pages"));
    Settle();
  }
  ~ResultsOnPages() {
    window->myCancelClose = false;
    delete window;
  }
  void ShowAllPages() {
    tree->setCurrentItem(allPages);
    Settle();
  }

  ResultWindow *window;
  QTreeWidget *tree = nullptr;
  QLineEdit *filter = nullptr;
  QTreeWidgetItem *allPages = nullptr;
};

// A details window listing the requested URLs of the run, opened by "Show Details..." of the
// results window on "Pages / All pages" (which is closed again).
struct DetailsOfURLs {
  explicit DetailsOfURLs(int keys) {
    {
      ResultsOnPages results(keys);
      results.ShowAllPages();
      results.window->OpenDetailsView();
      for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *details = qobject_cast<QXDetaiLView *>(top))
          window = details;
    }
    filter = window->findChild<QLineEdit *>(QStringLiteral("MainFilterField"));
    list = window->findChild<QTreeView *>(QStringLiteral("MainListBox"));
    Settle();
  }
  ~DetailsOfURLs() { delete window; }

  QXDetaiLView *window = nullptr;
  QLineEdit *filter = nullptr;
  QTreeView *list = nullptr;
};

// The filter steps of a keystroke: the text before it, and the key typed (a backspace deletes).
struct Keystroke {
  const char *before;
  int key;
};
// 0: the first character, held by every key; 1: one more character, narrowing the matches to
// a thousand; 2: one more, narrowing to a hundred; 3: a backspace, widening them again, to
// 11,111, with no earlier filter kept but the empty one; 4: the first character, held by
// 468,559 keys.
const Keystroke kKeystrokes[] = {
    {"", '/'}, {"repair-12", '3'}, {"repair-123", '4'}, {"repair-123", Qt::Key_Backspace}, {"", '1'}};

void Type(QLineEdit *field, const Keystroke &k) {
  if (k.key == Qt::Key_Backspace)
    QTest::keyClick(field, Qt::Key_Backspace);
  else
    QTest::keyClick(field, char(k.key));
  Settle();
}

void SetText(QLineEdit *field, const char *text) {
  field->setText(QString::fromLatin1(text));
  field->setCursorPosition(int(field->text().size()));
  Settle();
}

// The first visit of "Pages / All pages" in a new window: its chart prepared, fed and painted.
// state.range(0) 0: every URL counted once; 1: counts from 1 to 50.
void BM_ResultsFirstSwitchToChart(benchmark::State &state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto results = std::make_unique<ResultsOnPages>(kManyKeys, state.range(0) != 0);
    state.ResumeTiming();
    results->ShowAllPages();
    state.PauseTiming();
    results.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ResultsFirstSwitchToChart)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Opening the "Pages" folder: the rows of the folder, each shown when a key holds its filter.
void BM_ResultsOpenPagesFolder(benchmark::State &state) {
  ResultsOnPages results(kManyKeys);
  QTreeWidgetItem *pages = Row(results.tree, nullptr, QStringLiteral("Pages"));
  for (auto _ : state) {
    state.PauseTiming();
    pages->setExpanded(false);
    Settle();
    state.ResumeTiming();
    pages->setExpanded(true);
    Settle();
  }
}
BENCHMARK(BM_ResultsOpenPagesFolder)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// One keystroke in the chart page's filter field (see kKeystrokes), in a new window whose filter
// field was given the text before it: nothing but that text was filtered before.
void BM_ResultsFilterKeystroke(benchmark::State &state) {
  const Keystroke &k = kKeystrokes[state.range(0)];
  for (auto _ : state) {
    state.PauseTiming();
    auto results = std::make_unique<ResultsOnPages>(kManyKeys);
    results->ShowAllPages();
    SetText(results->filter, k.before);
    state.ResumeTiming();
    Type(results->filter, k);
    state.PauseTiming();
    results.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ResultsFilterKeystroke)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// One keystroke in the details window's filter field (see kKeystrokes), in a new window as above.
void BM_DetailsFilterKeystroke(benchmark::State &state) {
  const Keystroke &k = kKeystrokes[state.range(0)];
  for (auto _ : state) {
    state.PauseTiming();
    auto details = std::make_unique<DetailsOfURLs>(kManyKeys);
    SetText(details->filter, k.before);
    state.ResumeTiming();
    Type(details->filter, k);
    state.PauseTiming();
    details.reset();
    Settle();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DetailsFilterKeystroke)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// "Show Details..." on the report: the details window opened, its list built and first painted.
void BM_DetailsOpen(benchmark::State &state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto results = std::make_unique<ResultsOnPages>(int(state.range(0)));
    results->ShowAllPages();
    state.ResumeTiming();
    results->window->OpenDetailsView();
    Settle();
    state.PauseTiming();
    results.reset();
    for (QWidget *top : QApplication::topLevelWidgets())
      if (qobject_cast<QXDetaiLView *>(top))
        delete top;
    Settle();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DetailsOpen)->Arg(1000)->Arg(kManyKeys)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// A repaint of the chart, and one of the chart after the window was resized: the same cost at
// 1,000 keys as at 1,000,000.
void BM_ResultsRepaintChart(benchmark::State &state) {
  ResultsOnPages results(int(state.range(0)));
  results.ShowAllPages();
  QWidget *chart = results.window->findChild<QWidget *>(QStringLiteral("MainChartingCanvas"));
  int grow = 0;
  for (auto _ : state) {
    grow = 1 - grow;
    results.window->resize(results.window->width() + (grow ? 40 : -40), results.window->height());
    Settle();
    chart->repaint();
  }
}
BENCHMARK(BM_ResultsRepaintChart)->Arg(1000)->Arg(kManyKeys)->Unit(benchmark::kMillisecond)->UseRealTime();

// A repaint of the details list, and one after the window was resized.
void BM_DetailsRepaintList(benchmark::State &state) {
  DetailsOfURLs details(int(state.range(0)));
  int grow = 0;
  for (auto _ : state) {
    grow = 1 - grow;
    details.window->resize(details.window->width() + (grow ? 40 : -40), details.window->height());
    Settle();
    details.list->viewport()->repaint();
  }
}
BENCHMARK(BM_DetailsRepaintList)->Arg(1000)->Arg(kManyKeys)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv) {
  // Real widgets, no screen.
  return RunBenchmarksInQtApplication<QApplication>(argc, argv, [] { MadeAnalysers().clear(); });
}
