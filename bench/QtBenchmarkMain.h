#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>

/// A benchmark program's main for benchmarks that need a Qt application of type `App` (fonts,
/// widgets); no screen is needed.
template <typename App> int RunBenchmarksInQtApplication(int argc, char **argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  App app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
