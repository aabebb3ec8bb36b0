// Counting a million hits through the analysis result: interned text kinds, integer kinds,
// two-level kinds, the path graph and remembered special-pattern results.
#include "model/QXAnalysisResult.h"
#include "model/QXMatchPattern.h"

#include <benchmark/benchmark.h>

#include <map>
#include <random>
#include <string>
#include <vector>

namespace {
// Hits per iteration; items-processed rates are derived from it.
constexpr int kHits = 1'000'000;

/// `distinct` URL-like keys and a fixed sequence of a million picks among them, skewed the way
/// log keys are (a few hot keys, a long tail).
struct Workload {
  std::vector<std::string> keys;
  std::vector<uint32_t> picks;

  explicit Workload(int distinct) {
    // Seed 42, so keys and picks are the same on every run.
    std::mt19937 random(42);
    for (int i = 0; i < distinct; ++i)
      keys.push_back("/section" + std::to_string(i % 37) + "/page-" + std::to_string(i) +
                     ".html?id=" + std::to_string(random() % 100000));
    std::geometric_distribution<int> hot(0.002);
    std::uniform_int_distribution<int> any(0, distinct - 1);
    picks.reserve(kHits);
    for (int i = 0; i < kHits; ++i)
      picks.push_back(uint32_t(i % 4 ? std::min(hot(random), distinct - 1) : any(random)));
  }
};

const Workload &Keys(int distinct) {
  // std::map nodes do not move, so returned references stay valid; try_emplace builds a workload
  // only on the first request for its size.
  static std::map<int, Workload> cache;
  return cache.try_emplace(distinct, distinct).first->second;
}

void BM_CountTextKind(benchmark::State &state) {
  const Workload &w = Keys(int(state.range(0)));
  for (auto _ : state) {
    // A fresh result each iteration, so the growth of empty dictionaries is timed.
    QXAnalysisResult result;
    for (uint32_t pick : w.picks)
      result.IncrementDictEntry(QXAnalysisResult::kRequestedURLs, w.keys[pick]);
    benchmark::DoNotOptimize(result.myRequestedURLs->Count());
  }
  state.SetItemsProcessed(state.iterations() * kHits);
}
BENCHMARK(BM_CountTextKind)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_CountIntegerKind(benchmark::State &state) {
  std::vector<int32_t> hours(kHits);
  std::mt19937 random(1);
  for (int32_t &h : hours)
    h = int32_t(random() % 24);
  for (auto _ : state) {
    QXAnalysisResult result;
    for (int32_t h : hours) {
      result.IncrementDictEntry(QXAnalysisResult::kHour, h);
      // Months 1 to 12 of 2024, cycling with the hour.
      result.IncrementDictEntry(QXAnalysisResult::kMonth, QXAnalysisResult::MonthKey(2024, h % 12 + 1));
    }
    benchmark::DoNotOptimize(result.myTSHour->Count());
  }
  // Two increments per hit.
  state.SetItemsProcessed(state.iterations() * kHits * 2);
}
BENCHMARK(BM_CountIntegerKind)->Unit(benchmark::kMillisecond);

void BM_CountTwoLevelKind(benchmark::State &state) {
  const Workload &w = Keys(10000);
  static const std::string statuses[] = {"200", "304", "404", "500"};
  for (auto _ : state) {
    QXAnalysisResult result;
    for (size_t i = 0; i < w.picks.size(); ++i)
      result.IncrementDDictEntry(QXAnalysisResult::kHTTPResults, statuses[i % 4], w.keys[w.picks[i]]);
    benchmark::DoNotOptimize(result.myHTTPResults->Count());
  }
  state.SetItemsProcessed(state.iterations() * kHits);
}
BENCHMARK(BM_CountTwoLevelKind)->Unit(benchmark::kMillisecond);

void BM_HandleWayPoint(benchmark::State &state) {
  const Workload &w = Keys(10000);
  std::vector<std::string> referrers;
  for (int i = 0; i < 500; ++i)
    referrers.push_back("http://www.example.org" + w.keys[size_t(i)]);
  for (auto _ : state) {
    QXPathAnalyzer graph;
    for (size_t i = 0; i < w.picks.size(); ++i)
      // Each page is reached from a few referrers, as on a real site.
      graph.HandleWayPoint("www.example.org", referrers[(w.picks[i] * 7 + i % 3) % referrers.size()],
                           w.keys[w.picks[i]]);
    benchmark::DoNotOptimize(graph.Count());
  }
  state.SetItemsProcessed(state.iterations() * kHits);
}
BENCHMARK(BM_HandleWayPoint)->Unit(benchmark::kMillisecond);

void BM_MatchPatternRemembered(benchmark::State &state) {
  const Workload &w = Keys(1000);
  QXMatchPattern pattern;
  pattern.SetValues(QStringLiteral("pages"), QStringLiteral("Sections"), QStringLiteral("^/(section1[0-9])/.*"),
                    QStringLiteral("\\1 #date#"), true, true, true);
  std::string text;
  for (auto _ : state) {
    int matched = 0;
    for (uint32_t pick : w.picks) {
      // Copied fresh so each call starts from the stored key, whatever the previous call left in
      // text.
      text = w.keys[pick];
      matched += pattern.MatchPattern(text, QXMatchPattern::kRequest, "2024-05-06");
    }
    benchmark::DoNotOptimize(matched);
  }
  state.SetItemsProcessed(state.iterations() * kHits);
}
BENCHMARK(BM_MatchPatternRemembered)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
