#pragma once

#include "app/shared/QXAppServices.h"
#include "app/shared/QXMessageBox.h"
#include "app/shared/QXPreferenceStore.h"
#include "app/shared/QXToolsWindows.h"
#include "platform/UrlOpener.h"
#include "tests/support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QPixmap>
#include <QStringList>
#include <QTest>
#include <QUrl>

#include <functional>
#include <memory>
#include <ostream>

/// Readable QString values in test failures.
inline void PrintTo(const QString &text, std::ostream *out) {
  *out << '"' << text.toStdString() << '"';
}

/// An in-memory preference store.
class FakeStore : public QXPreferenceStore {
public:
  QXValue GetProperty(const QString &key) const override {
    return values.contains(key) ? values.value(key) : QXValue("- not found - ");
  }
  void SetProperty(const QString &key, const QXValue &value) override { values.insert(key, value); }
  bool HasProperty(const QString &key) override { return values.contains(key); }

  QHash<QString, QXValue> values;
};

/// The application object as windows see it, pointing at a loopback server.
class FakeServices : public QXAppServices {
public:
  QXPreferenceStore *GetPreferences() override { return store; }
  QXPreferenceStore *GetGlobalPreferences() override { return store; }
  QString GetPrinterSetupString() override { return QString(); }
  QString GetAppName() const override { return QStringLiteral("PlovarMac"); }
  QString GetAppVersion() const override { return version; }
  QString GetServerURL() const override { return serverURL; }
  const QPixmap *GetAppLogo() const override { return logo.isNull() ? nullptr : &logo; }
  const QPixmap *GetHelpPicture() const override { return help.isNull() ? nullptr : &help; }

  QXPreferenceStore *store = nullptr;
  QString version = QStringLiteral("1.0");
  QString serverURL = QStringLiteral("http://127.0.0.1:9");
  QPixmap logo;
  QPixmap help;
};

/// Installs fake services, records every message box and every URL handed to the desktop.
class ServicesTest : public ::testing::Test {
protected:
  void SetUp() override {
    services.store = &store;
    services.serverURL = server.baseUrl();
    QXAppServices::Install(&services);
    QXMessageBox::SetHandler([this](const QXMessageBox::Request &request) {
      boxes << request.text;
      return request.defaultButton;
    });
    UrlOpener::setHandler([this](const QUrl &url) { urls << url; });
  }
  void TearDown() override {
    QXTools::FlushWindowGeometry();
    QXMessageBox::SetHandler({});
    UrlOpener::setHandler({});
    QXAppServices::Install(nullptr);
  }

  /// Runs the event loop until `done` holds; false after five seconds.
  static bool WaitUntil(const std::function<bool()> &done, int ms = 5000) { return QTest::qWaitFor(done, ms); }

  LoopbackHttpServer server;
  FakeStore store;
  FakeServices services;
  QStringList boxes;
  QList<QUrl> urls;
};

/// The name=value pairs of a form body as a standard form decoder reads them.
inline QList<QPair<QString, QString>> DecodeForm(const QByteArray &body) {
  QList<QPair<QString, QString>> fields;
  if (body.isEmpty())
    return fields;
  for (QByteArray pair : body.split('&')) {
    pair.replace('+', ' ');
    const qsizetype eq = pair.indexOf('=');
    fields.append({QString::fromUtf8(QByteArray::fromPercentEncoding(pair.left(eq))),
                   QString::fromUtf8(QByteArray::fromPercentEncoding(pair.mid(eq + 1)))});
  }
  return fields;
}

/// The header fields of a mailto: URL ("subject", "body"), percent-decoded as a mail client
/// reads them: split at "&" first, then decoded.
inline QList<QPair<QString, QString>> DecodeMailFields(const QUrl &url) {
  QList<QPair<QString, QString>> fields;
  const QByteArray encoded = url.toEncoded();
  const qsizetype question = encoded.indexOf('?');
  if (question < 0)
    return fields;
  for (const QByteArray &pair : encoded.mid(question + 1).split('&')) {
    const qsizetype eq = pair.indexOf('=');
    fields.append({QString::fromUtf8(QByteArray::fromPercentEncoding(pair.left(eq))),
                   QString::fromUtf8(QByteArray::fromPercentEncoding(pair.mid(eq + 1)))});
  }
  return fields;
}

/// The address of a mailto: URL, before "?".
inline QString MailAddress(const QUrl &url) {
  const QByteArray encoded = url.toEncoded();
  return QString::fromUtf8(encoded.mid(7, encoded.indexOf('?') - 7));
}
