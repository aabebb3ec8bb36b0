#pragma once

#include "app/shared/QXAppServices.h"
#include "app/shared/QXMessageBox.h"
#include "app/shared/QXPreferenceStore.h"
#include "dialogs/LoadFromIDiskWindow.h"
#include "dialogs/QXLogfileTarget.h"
#include "tests/support/TempDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QWidget>

#include <functional>

namespace remotelog {

inline bool waitUntil(const std::function<bool()> &done, int ms = 20000) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > ms)
      return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

/// A preference store in memory that counts its writes.
class MemoryPreferences : public QXPreferenceStore {
public:
  QXValue GetProperty(const QString &key) const override {
    return values.contains(key) ? values.value(key) : QXValue("- not found - ");
  }
  void SetProperty(const QString &key, const QXValue &value) override {
    values.insert(key, value);
    writes << key;
  }
  bool HasProperty(const QString &key) override { return values.contains(key); }
  QHash<QString, QXValue> values;
  /// The keys written, in order.
  QStringList writes;
};

class Services : public QXAppServices {
public:
  QXPreferenceStore *GetPreferences() override { return &prefs; }
  QXPreferenceStore *GetGlobalPreferences() override { return &prefs; }
  QString GetPrinterSetupString() override { return QString(); }
  QString GetAppName() const override { return QStringLiteral("PlovarMac"); }
  QString GetAppVersion() const override { return QStringLiteral("1.0.0"); }
  QString GetServerURL() const override { return QStringLiteral("http://127.0.0.1:9"); }
  MemoryPreferences prefs;
};

/// A project window stand-in that records the log files handed to it.
class LogfileReceiver : public QWidget, public QXLogfileTarget {
public:
  void AddRealLogfile(const QXFileRefRef &file) override { files << file; }
  QList<QXFileRefRef> files;
};

/// Preferences, boxes and the temporary folder of one window test; the window is closed and
/// gone at the end.
class WindowEnvironment {
public:
  WindowEnvironment() {
    QXAppServices::Install(&services);
    QXMessageBox::SetHandler([this](const QXMessageBox::Request &r) {
      boxes << r.text;
      boxNames << r.objectName;
      return 0;
    });
    myHadTemp = qEnvironmentVariableIsSet("TMPDIR");
    myOldTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", temp.path().toLocal8Bit());
  }
  ~WindowEnvironment() {
    if (LoadFromIDiskWindow *w = LoadFromIDiskWindow::Existing())
      w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (myHadTemp)
      qputenv("TMPDIR", myOldTemp);
    else
      qunsetenv("TMPDIR");
    QXMessageBox::SetHandler({});
    QXAppServices::Install(nullptr);
  }
  /// The files now in the temporary folder.
  QStringList temporaryFiles() const {
    return QDir(temp.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
  }

  Services services;
  TempDir temp;
  QStringList boxes;
  QStringList boxNames;

private:
  bool myHadTemp = false;
  QByteArray myOldTemp;
};

} // namespace remotelog
