// Special patterns: the cost of one text that the pattern has not seen before, for texts the
// expression backtracks on until the match limit stops it, for results that would outgrow their
// text by more than the bound, and for ordinary texts.
#include "model/QXMatchPattern.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <string>
#include <vector>

namespace {

constexpr int kBatch = 256;

/// Matches `kBatch` distinct texts per iteration against a pattern that has seen none of them
/// (a new pattern object per batch, compiled before the clock runs), so every text runs the
/// expression.
void MatchNewTexts(benchmark::State &state, const char *pattern, const std::vector<std::string> &texts,
                   const QString &result = QStringLiteral("hit")) {
  for (auto _ : state) {
    state.PauseTiming();
    auto p = QXMatchPattern::Create();
    p->SetValues(QStringLiteral("bench"), QStringLiteral("Bench"), QString::fromLatin1(pattern), result, true, false,
                 false);
    std::string warm = "warm-up";
    p->MatchPattern(warm, QXMatchPattern::kRequest, "");
    state.ResumeTiming();
    for (const std::string &text : texts) {
      std::string copy = text;
      benchmark::DoNotOptimize(p->MatchPattern(copy, QXMatchPattern::kRequest, "2024-01-01"));
    }
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kBatch);
  // Seconds per text, shown with a unit prefix ("29.4u" is 29.4 microseconds).
  state.counters["per_text"] = benchmark::Counter(double(state.iterations()) * kBatch,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

std::vector<std::string> Texts(const std::string &head, const std::string &tail) {
  std::vector<std::string> texts;
  for (int i = 0; i < kBatch; ++i)
    texts.push_back(head + tail + std::to_string(i));
  return texts;
}

// Nested quantifiers: exponential backtracking on a run of "a" that does not end the text.
void BM_CatastrophicPatternOverTheLimit(benchmark::State &state) {
  MatchNewTexts(state, "^(a+)+$", Texts(std::string(40, 'a'), "!"));
}
BENCHMARK(BM_CatastrophicPatternOverTheLimit);

// The same with a match limit of a billion written in the pattern: the engine's limit still holds.
void BM_RaisedLimitOverTheLimit(benchmark::State &state) {
  MatchNewTexts(state, "(*LIMIT_MATCH=1000000000)^(a+)+$", Texts(std::string(40, 'a'), "!"));
}
BENCHMARK(BM_RaisedLimitOverTheLimit);

// A result repeating its group 10,000 times on 10 KB requests: 100 MB each without a bound.
void BM_RepeatingResultOverTheCap(benchmark::State &state) {
  MatchNewTexts(state, "(.*)", Texts(std::string(10 * 1024, 'r'), "/"), QStringLiteral("\\1").repeated(10000));
}
BENCHMARK(BM_RepeatingResultOverTheCap);

// The same result on distinct requests of about 100 bytes, as in a log: 1 MB each under a cap of
// the line's length, which thousands of distinct requests add up past any memory.
void BM_RepeatingResultOnShortRequests(benchmark::State &state) {
  MatchNewTexts(state, "(.*)", Texts(std::string(96, 'r'), "/"), QStringLiteral("\\1").repeated(10000));
}
BENCHMARK(BM_RepeatingResultOnShortRequests);

// A file-type pattern of the predefined kind against an 8 KB request full of near misses.
void BM_FileTypePatternOnAHostileURL(benchmark::State &state) {
  std::string url;
  for (int i = 0; i < 1600; ++i)
    url += "/s.ph";
  MatchNewTexts(state, ".*/(.*\\.php).*", Texts(url, "/index.phx?"));
}
BENCHMARK(BM_FileTypePatternOnAHostileURL);

// The same pattern on ordinary requests, half of them matching.
void BM_FileTypePatternOnOrdinaryURLs(benchmark::State &state) {
  std::vector<std::string> texts;
  for (int i = 0; i < kBatch; ++i)
    texts.push_back("/shop/catalogue/item" + std::to_string(i) + (i % 2 ? ".php?id=12&lang=en" : ".html"));
  MatchNewTexts(state, ".*/(.*\\.php).*", texts);
}
BENCHMARK(BM_FileTypePatternOnOrdinaryURLs);

} // namespace

BENCHMARK_MAIN();
