#pragma once

#include <QString>

/// Growl's command-line tool `growlnotify`: whether it is installed, and posting a notification.
/// The tool is looked for in a folder (a setting, "/usr/local/bin/" by default); the environment
/// variable PLOVARMAC_GROWLNOTIFY naming the tool itself overrides it.
/// The tool is run with an argument list, never through a shell.
class QXGrowl {
public:
  /// The tool's path: the override, else the folder followed by "growlnotify".
  static QString ToolPath();
  /// The folder the tool is looked for in; ends in "/".
  static QString ToolFolder();
  static void SetToolFolder(const QString &folder);
  /// How long `IsGrowlAvailable` waits for the tool before it gives up (milliseconds).
  static void SetTimeout(int milliseconds);

  /// Starts the tool in the background with the message as one argument; nothing is read back.
  void ShowNotification(const QString &message) const;
  /// Runs "growlnotify -v" and answers whether its output holds "Copyright". A missing tool, or
  /// one that does not end within the time-out (it is killed), answers false.
  bool IsGrowlAvailable() const;
};
