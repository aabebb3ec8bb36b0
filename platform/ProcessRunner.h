#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

/// The outcome of one child process.
struct ProcessResult {
  bool started = false;  ///< false when the program could not be started
  bool timedOut = false; ///< killed after the time-out
  int exitCode = -1;     ///< valid when started, not timed out and not crashed
  bool crashed = false;
  QByteArray output; ///< everything it wrote to standard output (and error, when merged)
};

/// Runs a program with an argument list (never through a shell), waits for it at most a
/// time-out, and collects its output. Blocks the calling thread; needs no event loop.
class ProcessRunner {
public:
  [[nodiscard]] static ProcessResult run(const QString &program, const QStringList &arguments, int timeoutMs,
                                         bool mergeStandardError = false);
};
