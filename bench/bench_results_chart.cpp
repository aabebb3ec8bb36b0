// The chart page of the results window on a large report: switching to a 1,000,000-key URL
// chart, and one filter keystroke on it.
#include "charts/chartingPicture.h"
#include "model/QXAnalysisResult.h"
#include "results/QXChartSource.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kKeys = 1'000'000;

const std::shared_ptr<QXAnalysisResult> &LargeResult() {
  static const std::shared_ptr<QXAnalysisResult> result = [] {
    auto r = QXAnalysisResult::Create();
    std::string url;
    for (int i = 0; i < kKeys; ++i) {
      url = "/shop/section-" + std::to_string(i % 997) + "/item-" + std::to_string(i) + ".html";
      r->myRequestedURLs->Add(url, double(1 + i % 50));
    }
    return r;
  }();
  return result;
}

// The chart view's feed: the prepared entries shown in chart order, read where they lie; the
// layout's sort finds them in order.
void Feed(chartingPicture &model, const QXChartDataRef &data, const QXChartData::Order &entries) {
  model.SetTableValues(data, entries, QXColor{0xFF0000});
  model.SortValues();
}

// First visit of the report: its entries prepared once (state.range(0) 1: and fed to a chart
// model).
void BM_SwitchToURLChart(benchmark::State &state) {
  const auto &result = LargeResult();
  chartingPicture model;
  for (auto _ : state) {
    QXChartSource source(result);
    const QXChartDataRef data = source.Get(QXChartKey{402, {}});
    const QXChartData::Order entries = data->ChartOrder(QString());
    if (state.range(0))
      Feed(model, data, entries);
    benchmark::DoNotOptimize(entries->data());
  }
  state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_SwitchToURLChart)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One more character in the filter field, "/item-12": state.range(0) 0, the first filter typed,
// one pass over the prepared keys; 1, after "/item-1", a pass over that filter's 111,111 matches
// only. Either way the 1,000 matches are fed to a chart model.
void BM_FilterKeystroke(benchmark::State &state) {
  const auto &result = LargeResult();
  chartingPicture model;
  for (auto _ : state) {
    state.PauseTiming();
    QXChartSource source(result);
    const QXChartDataRef data = source.Get(QXChartKey{402, {}});
    if (state.range(0))
      (void)data->ChartOrder(QStringLiteral("/item-1"));
    state.ResumeTiming();
    const QXChartData::Order entries = data->ChartOrder(QStringLiteral("/item-12"));
    Feed(model, data, entries);
    benchmark::DoNotOptimize(entries->data());
  }
  state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_FilterKeystroke)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A derived report revisited: the kept words of a large query dictionary come back at once.
void BM_RevisitDerivedReport(benchmark::State &state) {
  auto result = QXAnalysisResult::Create();
  for (int i = 0; i < kKeys / 10; ++i)
    result->mySearchStrings->Add("cheap red item " + std::to_string(i), 1.0);
  QXChartSource source(result);
  (void)source.Get(QXChartKey{602, {}});
  for (auto _ : state)
    benchmark::DoNotOptimize(source.Get(QXChartKey{602, {}}));
}
BENCHMARK(BM_RevisitDerivedReport);

} // namespace

BENCHMARK_MAIN();
