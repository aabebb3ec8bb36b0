#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>

/// A benchmark program's main for benchmarks that need a Qt application of type `App` (fonts,
/// widgets); no screen is needed. `tearDown` runs after the benchmarks while the application
/// still lives: inputs kept between benchmarks that hold Qt resources (windows, database
/// connections) are released there, not by static destructors after Qt's own globals are gone.
template <typename App, typename TearDown = void (*)()>
int RunBenchmarksInQtApplication(int argc, char **argv, TearDown tearDown = [] {}) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  App app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  tearDown();
  return 0;
}
