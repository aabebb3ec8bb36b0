/*
 * Finds and runs the `growlnotify` tool. The folder and the time-out live in function-local
 * statics that all instances share and that the static setters change. A notification is started
 * detached and never waited on, while the availability check runs the tool synchronously and
 * inspects its output.
 */
#include "app/shared/QXGrowl.h"

#include "platform/ProcessRunner.h"

#include <QProcess>
#include <QStringList>

namespace {

QString &Folder() {
  static QString folder = QStringLiteral("/usr/local/bin/");
  return folder;
}

int &Timeout() {
  static int timeout = 5000;
  return timeout;
}

} // namespace

QString QXGrowl::ToolPath() {
  // A non-empty environment variable takes precedence over the folder setting.
  const QString override = qEnvironmentVariable("PLOVARMAC_GROWLNOTIFY");
  if (!override.isEmpty())
    return override;
  return Folder() + QStringLiteral("growlnotify");
}

QString QXGrowl::ToolFolder() {
  return Folder();
}

void QXGrowl::SetToolFolder(const QString &folder) {
  // The stored folder always ends in "/", so "/opt/bin" becomes "/opt/bin/" and `ToolPath` can
  // append the tool's name directly.
  Folder() = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

void QXGrowl::SetTimeout(int milliseconds) {
  Timeout() = milliseconds;
}

void QXGrowl::ShowNotification(const QString &message) const {
  // Detached, as the tool was started in the background; the message is one argument as it is.
  QProcess::startDetached(ToolPath(),
                          {QStringLiteral("-n"), QStringLiteral("PlovarMac"), QStringLiteral("-icon"),
                           QStringLiteral("PlovarMac"), QStringLiteral("-s"), QStringLiteral("-m"), message});
}

bool QXGrowl::IsGrowlAvailable() const {
  const ProcessResult r = ProcessRunner::run(ToolPath(), {QStringLiteral("-v")}, Timeout(),
                                             /*mergeStandardError=*/true);
  return r.started && !r.timedOut && r.output.contains("Copyright");
}
