// Chart layout plus paint into a QImage at the results window's chart size, for 100, 10,000
// and 1,000,000 entries: the view's cost per repaint (entries already sorted by an earlier
// layout) and the first layout after a feed (which sorts).
#include "bench/QtBenchmarkMain.h"
#include "charts/QXFontTextMeasurer.h"
#include "charts/QXGraphics2D.h"
#include "charts/chartingPicture.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdlib>

namespace {

constexpr int kWidth = 584;
constexpr int kHeight = 543;

// Counts as a report gives them: a long tail, in no particular order.
double CountOf(int64_t i) {
  return double((i * 7919) % 100000 + 1);
}

void Fill(chartingPicture &m, int64_t n) {
  m.clearValues();
  for (int64_t i = 0; i < n; ++i)
    m.addColoredValue(CountOf(i), QStringLiteral("key"), QXColor{0xFF0000}, QStringLiteral("key"));
}

void SetUp(chartingPicture &m, QXFontTextMeasurer &measurer, int type) {
  m.chartType = type;
  m.yFormat = QStringLiteral("#####");
  m.showValues = true;
  m.useAutoColors = true;
  m.title = QStringLiteral("Requested pages");
  m.SetWidthAndHeight(kWidth, kHeight);
  m.SetReferenceGraphics(&measurer);
}

void LayoutAndPaint(benchmark::State &state, int type) {
  QImage picture(kWidth, kHeight, QImage::Format_RGB32);
  QXFontTextMeasurer measurer(QFont(), &picture);
  chartingPicture m;
  SetUp(m, measurer, type);
  Fill(m, state.range(0));
  m.GetChart2D(0); // sorts once, as the first paint after a feed does
  const int32_t middle = -m.GetTotalWidth() / 2;
  for (auto _ : state) {
    const Group2D &group = m.GetChart2D(type == 2 ? 0 : middle);
    QPainter g(&picture);
    QXGraphics2D::DrawObject(g, group, measurer.BaseFont());
    benchmark::DoNotOptimize(group.Count());
  }
  state.counters["shapes"] = m.Chart2D().Count();
}

void BM_BarLayoutAndPaint(benchmark::State &state) {
  LayoutAndPaint(state, 1);
}
void BM_PieLayoutAndPaint(benchmark::State &state) {
  LayoutAndPaint(state, 2);
}
void BM_LineLayoutAndPaint(benchmark::State &state) {
  LayoutAndPaint(state, 3);
}
BENCHMARK(BM_BarLayoutAndPaint)->Arg(100)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PieLayoutAndPaint)->Arg(100)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LineLayoutAndPaint)->Arg(100)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// A feed of unsorted entries and its first layout and paint: the sort is paid here once.
void BM_BarFeedSortLayoutAndPaint(benchmark::State &state) {
  QImage picture(kWidth, kHeight, QImage::Format_RGB32);
  QXFontTextMeasurer measurer(QFont(), &picture);
  chartingPicture m;
  SetUp(m, measurer, 1);
  for (auto _ : state) {
    Fill(m, state.range(0));
    const Group2D &group = m.GetChart2D(0);
    QPainter g(&picture);
    QXGraphics2D::DrawObject(g, group, measurer.BaseFont());
    benchmark::DoNotOptimize(group.Count());
  }
}
BENCHMARK(BM_BarFeedSortLayoutAndPaint)->Arg(100)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
  // Fonts need a GUI application.
  return RunBenchmarksInQtApplication<QGuiApplication>(argc, argv);
}
