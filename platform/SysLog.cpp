/*
 * Sends log lines to syslog, or to a test sink while one is set; the syslog connection opens once,
 * on the first real write, with the application name as its ident.
 */
#include "platform/SysLog.h"

#include <QCoreApplication>

#include <algorithm>
#include <syslog.h>

namespace SysLog {

static std::function<void(int, const QString &)> &sink() {
  static std::function<void(int, const QString &)> theSink;
  return theSink;
}

void write(int level, const QString &line) {
  // LOG_EMERG is 0 and LOG_DEBUG 7, so e.g. 9 becomes 7 and -1 becomes 0.
  level = std::clamp(level, LOG_EMERG, LOG_DEBUG);
  if (sink()) {
    sink()(level, line);
    return;
  }
  // Static because openlog may keep the pointer rather than a copy.
  static const QByteArray ident = QCoreApplication::applicationName().isEmpty()
                                      ? QByteArrayLiteral("PlovarMac")
                                      : QCoreApplication::applicationName().toUtf8();
  static const bool opened = [] {
    openlog(ident.constData(), LOG_PID, LOG_USER);
    return true;
  }();
  (void)opened;
  // The text is an argument, never the format.
  ::syslog(level, "%s", line.toUtf8().constData());
}

void setSinkForTesting(std::function<void(int, const QString &)> s) {
  sink() = std::move(s);
}

} // namespace SysLog
