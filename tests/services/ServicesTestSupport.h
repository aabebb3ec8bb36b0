#pragma once

#include "app/shared/QXAppServices.h"
#include "app/shared/QXMessageBox.h"
#include "app/shared/QXToolsWindows.h"
#include "platform/UrlOpener.h"
#include "tests/support/FakeAppServices.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/MailToFields.h"
#include "tests/support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QTest>
#include <QUrl>

#include <functional>
#include <memory>

/// Installs fake services pointing at a loopback server, records every message box and every URL handed to the desktop.
class ServicesTest : public ::testing::Test {
protected:
  void SetUp() override {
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
  FakeAppServices services;
  /// The preferences the windows read and write.
  FakePreferenceStore &store = services.store;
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

/// The address of a mailto: URL, before "?".
inline QString MailAddress(const QUrl &url) {
  const QByteArray encoded = url.toEncoded();
  return QString::fromUtf8(encoded.mid(7, encoded.indexOf('?') - 7));
}
