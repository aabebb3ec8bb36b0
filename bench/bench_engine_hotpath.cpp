// The per-line hot path of an analysis: splitting a combined-log line and counting the hit.
#include "engine/QXHitCounter.h"
#include "engine/QXLogLineSplitter.h"
#include "engine/QXReportProperty.h"
#include "engine/QXWebAnalyser.h"
#include "model/QXAnalysisResult.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

/// Apache combined lines (this system's "Common Format"): a few thousand visitors, Zipf-like
/// pages, assets, internal and search referrers, real agents; the same every time.
std::vector<std::string> MakeLines(size_t count) {
  static const char *const kAgents[] = {
      "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/131.0.0.0 "
      "Safari/537.36",
      "Mozilla/5.0 (iPhone; CPU iPhone OS 18_1_1 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) "
      "Version/18.1.1 Mobile/15E148 Safari/604.1",
      "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/18.1 "
      "Safari/605.1.15",
      "Mozilla/5.0 (Windows NT 10.0; Win64; x64; rv:133.0) Gecko/20100101 Firefox/133.0",
      "Mozilla/5.0 (compatible; Googlebot/2.1; +http://www.google.com/bot.html)",
      "Mozilla/5.0 (compatible; bingbot/2.0; +http://www.bing.com/bingbot.htm)",
  };
  static const char *const kAssets[] = {"/css/site.css?v=42", "/js/app.js", "/img/logo.png", "/favicon.ico"};
  static const char *const kMonths[] = {"Sep", "Oct"};
  // A fixed seed and a 64-bit linear congruential step make the sequence, and so every generated
  // line, the same on every run.
  uint64_t state = 20261212;
  auto next = [&state](uint32_t bound) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    // The high bits of the state are reduced modulo `bound`, giving 0 to bound-1; every caller
    // passes a nonzero bound.
    return uint32_t((state >> 33) % bound);
  };
  std::vector<std::string> lines;
  lines.reserve(count);
  char line[1024];
  for (size_t i = 0; i < count; ++i) {
    // Multiplying two picks of 0 to 63 gives 0 to 3969, with small values far more likely, so a
    // few visitors recur often.
    const uint32_t visitor = next(64) * next(64);
    // The product of two picks of 0 to 79 (at most 6241) divided by 1 to 8 skews page numbers
    // toward the low end.
    const uint32_t page = next(80) * next(80) / (1 + next(8));
    const uint32_t day = 1 + uint32_t(i * 60 / count);
    // The time of day wraps every 86,400 lines.
    const uint32_t sec = uint32_t(i % 86400);
    // About half the lines are blog pages and half are assets.
    std::string url = next(2) ? "/blog/post-" + std::to_string(page) + ".html" : kAssets[next(4)];
    std::string referrer = "-";
    // Cases 0 and 1 each take about a quarter of the lines; the other half keep "-" as the
    // referrer.
    switch (next(4)) {
    case 0:
      referrer = "https://www.example.com/blog/post-" + std::to_string(next(500)) + ".html";
      break;
    case 1:
      referrer = "https://www.google.com/search?q=mac+os+" + std::to_string(next(300)) + "&ie=UTF-8";
      break;
    default:
      break;
    }
    // snprintf truncates any line longer than the 1024-byte buffer. Status 304 appears when
    // next(10) is 0, about one line in ten.
    std::snprintf(line, sizeof line,
                  "%u.%u.%u.%u - - [%02u/%s/2026:%02u:%02u:%02u +0000] \"GET %s HTTP/1.1\" %d %u \"%s\" \"%s\"",
                  81 + visitor % 50, visitor % 251, (visitor * 7) % 253, 1 + visitor % 250, 1 + (day - 1) % 30,
                  kMonths[day > 30], sec / 3600, sec / 60 % 60, sec % 60, url.c_str(), next(10) ? 200 : 304,
                  1000 + next(60000), referrer.c_str(), kAgents[visitor % 6]);
    lines.emplace_back(line);
  }
  return lines;
}

const std::vector<std::string> &Lines() {
  // Built on first call, before the timed loop of whichever benchmark runs first.
  static const std::vector<std::string> lines = MakeLines(100000);
  return lines;
}

void BM_SplitCombined(benchmark::State &state) {
  const auto &lines = Lines();
  // Reused across iterations, so its storage is kept.
  std::vector<std::string_view> parts;
  size_t i = 0;
  for (auto _ : state) {
    QXLogLineSplitter::SplitCombined(lines[i], parts);
    benchmark::DoNotOptimize(parts.data());
    // Walks the lines in order, starting over at the first.
    if (++i == lines.size())
      i = 0;
  }
  state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_SplitCombined);

/// Split and count with the settings of a new project (default exclusions, visitors off), or
/// with visitors counted too.
void BM_SplitAndCount(benchmark::State &state) {
  const auto &lines = Lines();
  auto analyser = QXWebAnalyser::Create();
  // Argument 0 or 1 turns visitors off or on, both in the report property and in the counter's
  // switches below.
  analyser->SetReportProperty(QXReportProperty::kVisitorsReport, state.range(0) != 0);
  auto result = QXAnalysisResult::Create();
  QXHitCounter counter(*analyser, *result);
  QXHitCounter::Switches switches;
  switches.visitors = state.range(0) != 0;
  counter.SetSwitches(switches);
  std::vector<std::string_view> parts;
  QXHitCounter::Hit hit;
  size_t i = 0;
  for (auto _ : state) {
    QXLogLineSplitter::SplitCombined(lines[i], parts);
    // Cleared each line so no field carries over from the previous hit.
    hit = QXHitCounter::Hit();
    // parts[1] is not handed to the hit.
    hit.visitor = parts[0];
    hit.user = parts[2];
    hit.timeStamp = parts[3];
    hit.request = parts[4];
    hit.status = parts[5];
    hit.bytes = parts[6];
    hit.referrer = parts[7];
    hit.agent = parts[8];
    benchmark::DoNotOptimize(counter.CountHit(hit));
    if (++i == lines.size())
      i = 0;
  }
  state.SetItemsProcessed(int64_t(state.iterations()));
  // The hits the result counted, so a run where lines are skipped shows up.
  state.counters["hits"] = result->myTotalAccess;
}
BENCHMARK(BM_SplitAndCount)->Arg(0)->Arg(1);

} // namespace

BENCHMARK_MAIN();
