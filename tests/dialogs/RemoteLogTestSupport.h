#pragma once

#include "app/shared/QXAppServices.h"
#include "app/shared/QXMessageBox.h"
#include "dialogs/LoadFromIDiskWindow.h"
#include "dialogs/QXLogfileTarget.h"
#include "tests/support/FakeAppServices.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitUntil.h"

#include <QCoreApplication>
#include <QDir>
#include <QWidget>

#include <functional>

namespace remotelog {

/// A project window stand-in that records the log files handed to it.
class LogfileReceiver : public QWidget, public QXLogfileTarget {
public:
  void AddRealLogfile(const QXFileRefRef &file) override { files << file; }
  QList<QXFileRefRef> files;
};

/// Points TMPDIR, and with it QDir::tempPath(), at `folder` while it lives.
class TemporaryFolderOverride {
public:
  explicit TemporaryFolderOverride(const QString &folder)
      : myHadTemp(qEnvironmentVariableIsSet("TMPDIR")), myOldTemp(qgetenv("TMPDIR")) {
    qputenv("TMPDIR", folder.toLocal8Bit());
  }
  ~TemporaryFolderOverride() {
    if (myHadTemp)
      qputenv("TMPDIR", myOldTemp);
    else
      qunsetenv("TMPDIR");
  }
  TemporaryFolderOverride(const TemporaryFolderOverride &) = delete;
  TemporaryFolderOverride &operator=(const TemporaryFolderOverride &) = delete;

private:
  bool myHadTemp;
  QByteArray myOldTemp;
};

/// Preferences, boxes and the temporary folder of one window test; the window is closed and
/// gone at the end.
class WindowEnvironment {
public:
  WindowEnvironment() {
    services.version = QStringLiteral("1.0.0");
    services.serverURL = QStringLiteral("http://127.0.0.1:9");
    QXAppServices::Install(&services);
    QXMessageBox::SetHandler([this](const QXMessageBox::Request &r) {
      boxes << r.text;
      boxNames << r.objectName;
      return 0;
    });
  }
  ~WindowEnvironment() {
    if (LoadFromIDiskWindow *w = LoadFromIDiskWindow::Existing())
      w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QXMessageBox::SetHandler({});
    QXAppServices::Install(nullptr);
  }
  /// The files now in the temporary folder.
  QStringList temporaryFiles() const {
    return QDir(temp.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
  }

  FakeAppServices services;
  TempDir temp;
  QStringList boxes;
  QStringList boxNames;

private:
  TemporaryFolderOverride myTemp{temp.path()};
};

} // namespace remotelog
