/*
 * Runs a child synchronously with QProcess: standard input reads the null device, and standard
 * error is discarded or merged into the output. The wait for start and the wait for exit each get
 * the full time-out, so a run can last up to twice timeoutMs plus a second after a kill.
 */
#include "platform/ProcessRunner.h"

#include <QProcess>

ProcessResult ProcessRunner::run(const QString &program, const QStringList &arguments, int timeoutMs,
                                 bool mergeStandardError) {
  ProcessResult result;
  QProcess process;
  process.setProgram(program);
  process.setArguments(arguments);
  process.setProcessChannelMode(mergeStandardError ? QProcess::MergedChannels : QProcess::SeparateChannels);
  process.setStandardInputFile(QProcess::nullDevice());
  if (!mergeStandardError)
    process.setStandardErrorFile(QProcess::nullDevice());
  process.start(QIODevice::ReadOnly);
  if (!process.waitForStarted(timeoutMs)) {
    process.kill();
    process.waitForFinished(1000);
    return result;
  }
  result.started = true;
  if (!process.waitForFinished(timeoutMs)) {
    result.timedOut = true;
    process.kill();
    process.waitForFinished(1000);
    // Output written before the kill is still returned along with timedOut.
    result.output = process.readAllStandardOutput();
    return result;
  }
  result.output = process.readAllStandardOutput();
  result.crashed = process.exitStatus() == QProcess::CrashExit;
  // exitCode means nothing after a crash, so -1 is kept.
  result.exitCode = result.crashed ? -1 : process.exitCode();
  return result;
}
