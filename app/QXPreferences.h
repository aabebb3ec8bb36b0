#pragma once

#include "app/shared/QXDictionary.h"
#include "app/shared/QXPreferenceStore.h"

#include <QString>

/// The application's preferences: the key-value pairs of one XML property list in the user's
/// preferences folder ($XDG_CONFIG_HOME), kept in memory and written back whole on every
/// change. Reads come from memory; HasProperty and SetProperty merge the file in first, so two
/// objects on the one file keep each other's keys.
class QXPreferences : public QXPreferenceStore {
public:
  /// Works on the file in the user's preferences folder and loads it (or creates it).
  QXPreferences();
  /// Works on the file of the same name in `folder` instead (tests).
  explicit QXPreferences(const QString &folder);
  ~QXPreferences() override;

  QXValue GetProperty(const QString &key) const override;
  void SetProperty(const QString &key, const QXValue &value) override;
  bool HasProperty(const QString &key) override;
  /// Merges the file into memory; true when the file was read.
  bool Load();
  /// Writes memory to the file (whole, through a temporary file); true when it was written.
  /// A file that the last Load refused is first renamed aside to "<name>.bad".
  bool Save();
  void SetColorProperty(const QString &key, QXColor color);
  /// White when the key is absent.
  QXColor GetColorProperty(const QString &key) const;
  void SetDefaultProperty(const QString &key, const QXValue &value);
  void SetDefaultColorProperty(const QString &key, QXColor color);

  /// The longest preference file read; a longer one is refused like an unreadable one. What
  /// the application keeps there (window places, page setup, switches) takes a few kilobytes.
  static constexpr qint64 kMaxFileBytes = 4 * 1024 * 1024;
  /// "org.plovarmac.PlovarMac.plist".
  static QString FileName();
  /// The missing-key marker "- not found - ".
  static QString NotFound();
  /// The preference file's path; empty when there is no preferences folder.
  QString FilePath() const;

  QXDictionaryRef myProperties;

private:
  void Constructor();
  void Message(const QString &text) const;
  /// The file's path, or empty after saying that there is no preferences folder.
  QString FilePathOrSay() const;

  QString myFolderOverride;
  bool myFileRefused = false;
  bool myWriteFailureShown = false;
};
