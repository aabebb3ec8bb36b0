// The chart page of the results window on a large report: switching to a 1,000,000-key URL
// chart, and one filter keystroke on it.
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

// First visit of the report: its entries prepared and all of them charted.
void BM_SwitchToURLChart(benchmark::State &state) {
  const auto &result = LargeResult();
  for (auto _ : state) {
    QXChartSource source(result);
    const QXChartDataRef data = source.Get(QXChartKey{402, {}});
    benchmark::DoNotOptimize(data->Matching(QString()));
  }
  state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_SwitchToURLChart)->Unit(benchmark::kMillisecond);

// One more character in the filter field: one pass over the prepared keys.
void BM_FilterKeystroke(benchmark::State &state) {
  QXChartSource source(LargeResult());
  const QXChartDataRef data = source.Get(QXChartKey{402, {}});
  for (auto _ : state)
    benchmark::DoNotOptimize(data->Matching(QStringLiteral("item-12")));
  state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_FilterKeystroke)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
