#pragma once

#include "app/shared/QXAppServices.h"
#include "tests/support/FakePreferenceStore.h"

#include <QPixmap>
#include <QString>

/// The application object as windows see it: preferences in memory, the kept page-setup
/// string, and a name, version, server, logo and help picture a test may change.
class FakeAppServices : public QXAppServices {
public:
  QXPreferenceStore *GetPreferences() override { return preferences; }
  QXPreferenceStore *GetGlobalPreferences() override { return preferences; }
  QString GetPrinterSetupString() override { return printerSetup; }
  void SetPrinterSetupString(const QString &setup) override;
  QString GetAppName() const override { return QStringLiteral("PlovarMac"); }
  QString GetAppVersion() const override { return version; }
  QString GetServerURL() const override { return serverURL; }
  const QPixmap *GetAppLogo() const override { return logo.isNull() ? nullptr : &logo; }
  const QPixmap *GetHelpPicture() const override { return help.isNull() ? nullptr : &help; }

  FakePreferenceStore store;
  /// What both preference getters return: `store`, unless a test points it elsewhere (or at none).
  QXPreferenceStore *preferences = &store;
  QString printerSetup;
  /// How often a page setup was kept.
  int setupStores = 0;
  QString version = QStringLiteral("1.0");
  QString serverURL = QStringLiteral("http://127.0.0.1");
  QPixmap logo;
  QPixmap help;
};
