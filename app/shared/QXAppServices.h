#pragma once

#include <QString>

class QPixmap;
class QXPreferenceStore;

/// The narrow view of the application object that windows and lower layers use: the two
/// preference objects, the page-setup string, the application's name and version and the
/// maker's web server. The application object installs itself at start-up.
class QXAppServices {
public:
  virtual ~QXAppServices() = default;

  /// The installed application object; null before start-up (and in most tests).
  static QXAppServices *Get();
  static void Install(QXAppServices *services);
  /// `Get()->GetPreferences()`, or null when either is missing.
  static QXPreferenceStore *Preferences();

  /// The application's preference object (`App.myPreferences`); null when it was not created.
  virtual QXPreferenceStore *GetPreferences() = 0;
  /// The global preference object (`QXGlobals.thePreferences`); null when it was not created.
  virtual QXPreferenceStore *GetGlobalPreferences() = 0;
  /// The last page-setup string; a stored one wins over the cached one; empty when none.
  virtual QString GetPrinterSetupString() = 0;
  /// Keeps a page-setup string for every later print job (stored when it is not empty).
  virtual void SetPrinterSetupString(const QString &setup) { (void)setup; }
  /// Always "PlovarMac".
  virtual QString GetAppName() const = 0;
  /// The short version up to its first blank, without the blank.
  virtual QString GetAppVersion() const = 0;
  /// The base URL of the maker's web server, without a trailing "/".
  virtual QString GetServerURL() const = 0;
  /// The application logo with its mask applied (`App.myAppLogo`); null when there is none.
  virtual const QPixmap *GetAppLogo() const { return nullptr; }
  /// The help picture of the location-service request form; null when there is none.
  virtual const QPixmap *GetHelpPicture() const { return nullptr; }
};
