/*
 * Builds the version record from preprocessor values, always with the final stage, and formats it.
 * shortVersion adds a stage word for stages that are not final, and longVersion puts the
 * application's name in front.
 */
#include "platform/AppVersion.h"

namespace AppVersion {

AppVersionInfo info() {
  AppVersionInfo v;
  v.major = PLOVAR_VERSION_MAJOR;
  v.minor = PLOVAR_VERSION_MINOR;
  v.bug = PLOVAR_VERSION_BUG;
  v.nonRelease = PLOVAR_VERSION_NONRELEASE;
  v.stage = AppVersionInfo::Stage::Final;
  return v;
}

QString shortVersion() {
  const AppVersionInfo v = info();
  QString text = QStringLiteral("%1.%2.%3").arg(v.major).arg(v.minor).arg(v.bug);
  switch (v.stage) {
  case AppVersionInfo::Stage::Development:
    return text + QStringLiteral(" dev");
  case AppVersionInfo::Stage::Alpha:
    return text + QStringLiteral(" alpha");
  case AppVersionInfo::Stage::Beta:
    return text + QStringLiteral(" beta");
  case AppVersionInfo::Stage::Final:
    return text;
  }
  // Reached only for a stage value outside the enumerators; it gives the plain numbers.
  return text;
}

QString longVersion() {
  return QStringLiteral("PlovarMac ") + shortVersion();
}

int stageCode(AppVersionInfo::Stage stage) {
  // The enumerators' order of declaration gives the codes 0 to 3.
  return int(stage);
}

} // namespace AppVersion
