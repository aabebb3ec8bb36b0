/*
 * Sends fatal-problem reports to one installed handler or, when none is installed, writes them as
 * a line on stderr. The handler lives in a file-level variable guarded by a mutex, so SetHandler
 * and Report may run on different threads.
 */
#include "app/shared/QXProblemReport.h"

#include <cstdio>
#include <mutex>

namespace {

std::mutex theHandlerLock;
QXProblemReport::Handler theHandler;

// Writes one line made of a fixed prefix, the reason and the explanation; the location is not
// written as a separate field.
void WriteToStderr(const QString &reason, const QString &explanation, const QString &) {
  const QByteArray line = (QStringLiteral("PlovarMac problem: ") + reason + QLatin1Char(' ') + explanation).toUtf8();
  std::fprintf(stderr, "%s\n", line.constData());
}

} // namespace

void QXProblemReport::SetHandler(Handler handler) {
  std::lock_guard<std::mutex> lock(theHandlerLock);
  theHandler = std::move(handler);
}

void QXProblemReport::Report(const QString &reason, const QString &explanation, const QString &location) {
  Handler handler;
  {
    std::lock_guard<std::mutex> lock(theHandlerLock);
    // The handler is copied while the lock is held, so a handler being replaced at the same moment
    // is either fully the old one or fully the new one.
    handler = theHandler;
  }
  // Called outside the lock, so a handler may report again or replace itself.
  if (handler)
    handler(reason, explanation, location);
  else
    WriteToStderr(reason, explanation, location);
}

// Example: location "XD/EX" gives the explanation "Location XD/EX", with the bare code passed on
// as the location.
void QXProblemReport::ReportLocation(const QString &reason, const QString &location) {
  Report(reason, QStringLiteral("Location ") + location, location);
}
