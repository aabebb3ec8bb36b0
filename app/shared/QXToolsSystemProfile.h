#pragma once

#include <QString>

#include <cstdint>
#include <optional>

/// The facts the system profile reports. `Current()` reads them from the running process and
/// Linux; facts Linux has no counterpart for get fixed stand-ins.
struct QXSystemFacts {
  int32_t majorVersion = 0;
  int32_t minorVersion = 0;
  int32_t bugVersion = 0;
  int32_t nonReleaseVersion = 0;
  int32_t stageCode = 0;
  /// The program's name as started, without its arguments.
  QString commandLine;
  QString executableDisplayName;
  QString executableName;
  QString executablePath;
  QString longVersion;
  QString shortVersion;
  QString packageInfo;
  int32_t regionCode = 0;
  bool hasMenuBar = true;
  struct Runtime {
    int64_t objectCount = 0;
    int64_t memoryUsed = 0;
  };
  /// None when no run-time information is available.
  std::optional<Runtime> runtime;
  QString operatingSystem;
  QString runtimeMode1;
  QString runtimeMode2;
  QString cpu;
  int32_t keyboardScript = 0;
  int32_t nicCount = 0;
  int32_t serialCount = 0;
  int32_t pppStatus = 0;
  bool quickTimeReachable = false;
  bool addressBookReachable = false;

  static QXSystemFacts Current();
};

namespace QXTools {

/// The system profile of bug reports: six sections of labelled lines, each line ending in a
/// line feed (42 lines, 41 without run-time information). The user's home folder never
/// appears in it: a path inside it starts with "~".
QString FillSystemData(const QXSystemFacts &facts);
QString FillSystemData();

} // namespace QXTools
