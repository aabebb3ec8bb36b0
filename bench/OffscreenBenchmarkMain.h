#pragma once

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QtGlobal>

/// The main function of a benchmark that needs a Qt application object (fonts, widgets): `App`
/// is made on the offscreen platform unless another is asked for, then the registered
/// benchmarks run as BENCHMARK_MAIN runs them.
template <typename App> int RunOffscreenBenchmarks(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  App app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
