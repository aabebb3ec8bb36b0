// URL decoding of log fields: plain fields (the fast path) and fields with escapes.
#include "app/shared/QXTools.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Reserves the output once and clears it each iteration, so the timed loop decodes into existing
// capacity rather than measuring allocation; throughput counts the input field's bytes, not the
// decoded output's.
void DecodeInto(benchmark::State &state, const std::string &field) {
  std::string out;
  out.reserve(field.size());
  for (auto _ : state) {
    out.clear();
    QXTools::EncodedURL2URL(field, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(field.size()));
}

void BM_DecodePlainField(benchmark::State &state) {
  // Has no percent escapes, so the decoder's plain fast path is timed.
  DecodeInto(state, "/images/products/2005/catalogue/large/front-page-banner.gif?session=ab12cd34ef56");
}
BENCHMARK(BM_DecodePlainField);

void BM_DecodeEscapedField(benchmark::State &state) {
  // Percent escapes appear throughout, including an escaped URL in a parameter.
  DecodeInto(state, "/search?q=caf%C3%A9+au+lait%2C+prix&lang=fr&ref=http%3A%2F%2Fwww.example.com%2F");
}
BENCHMARK(BM_DecodeEscapedField);

} // namespace

BENCHMARK_MAIN();
