#pragma once

#include <QString>

#include <functional>

/// Lines for the system log (syslog(3)).
namespace SysLog {
/// Writes one line. Levels 0..7 are syslog's priorities (1 = LOG_ALERT); others are clamped.
void write(int level, const QString &line);

/// Tests: every line goes to `sink` instead of syslog while one is set; pass {} to reset.
void setSinkForTesting(std::function<void(int level, const QString &line)> sink);
} // namespace SysLog
