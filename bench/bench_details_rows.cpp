// The details list over a large dictionary: building its rows, one filter change, one sort.
#include "details/QXDetailFilter.h"
#include "details/QXDetailListModel.h"
#include "details/QXDetailTable.h"
#include "model/QXCountDict.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

namespace {

constexpr int kKeys = 1000000;

// One million request paths with counts from 1 to 997.
const QXCountDictRef &BigDictionary() {
  static const QXCountDictRef dict = [] {
    QXCountDictRef d = QXCountDict::Create();
    std::string key;
    for (int i = 0; i < kKeys; ++i) {
      key = "/shop/catalogue/item-" + std::to_string(i) + ".html";
      d->Add(key, double(1 + (int64_t(i) * 7919) % 997));
    }
    return d;
  }();
  return dict;
}

void BM_DetailRows(benchmark::State &state) {
  const QXCountDict &dict = *BigDictionary();
  const QXDetailFilter none;
  for (auto _ : state)
    benchmark::DoNotOptimize(QXDetailTable::FlatRows(dict, none));
  state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_DetailRows)->Unit(benchmark::kMillisecond);

// A filter typed into a window that lists every key: the keys tested, the model reset. The
// rows of earlier filters are kept by the model, so each change is made in a new one.
void BM_DetailFilterChange(benchmark::State &state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto model = std::make_unique<QXDetailListModel>();
    model->SetContents(BigDictionary(), QString());
    state.ResumeTiming();
    model->SetContents(BigDictionary(), QStringLiteral("item-12"));
    state.PauseTiming();
    model.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_DetailFilterChange)->Unit(benchmark::kMillisecond);

// A click on the "Hits" heading: numbers compared, texts never read.
void BM_DetailSortByHits(benchmark::State &state) {
  QXDetailListModel model;
  model.SetContents(BigDictionary(), QString());
  bool descending = false;
  for (auto _ : state) {
    descending = !descending;
    model.sort(1, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
  }
  state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_DetailSortByHits)->Unit(benchmark::kMillisecond);

// A click on the "Entry" heading: the keys' bytes compared.
void BM_DetailSortByEntry(benchmark::State &state) {
  QXDetailListModel model;
  model.SetContents(BigDictionary(), QString());
  bool descending = false;
  for (auto _ : state) {
    descending = !descending;
    model.sort(0, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
  }
  state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_DetailSortByEntry)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
