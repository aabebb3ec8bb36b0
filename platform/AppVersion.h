#pragma once

#include <QString>

/// The running application's version numbers and release stage.
struct AppVersionInfo {
  enum class Stage { Development, Alpha, Beta, Final };
  int major = 0;
  int minor = 0;
  int bug = 0;
  /// The build number of a non-release build.
  int nonRelease = 0;
  Stage stage = Stage::Final;
};

namespace AppVersion {
AppVersionInfo info();
/// The short version text: "major.minor.bug", followed by a blank and the stage word for a
/// build that is not final (for example "1.0.0 beta").
QString shortVersion();
/// The long version text: the application's name, a blank and the short version.
QString longVersion();
/// The release stage as a number: 0 development, 1 alpha, 2 beta, 3 final.
int stageCode(AppVersionInfo::Stage stage);
} // namespace AppVersion
