/*
 * Makes a uniquely named folder in the system temporary path and removes it recursively on
 * destruction.
 */
#include "tests/support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

TempDir::TempDir() {
  QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/plovar-test-XXXXXX"));
  // Without this, the local QTemporaryDir would delete the folder when the constructor returns.
  dir.setAutoRemove(false);
  myPath = dir.path();
}

TempDir::~TempDir() { QDir(myPath).removeRecursively(); }

QString TempDir::file(const QString &name) const { return myPath + QLatin1Char('/') + name; }

QString TempDir::write(const QString &name, const QByteArray &bytes) const {
  const QString p = file(name);
  QDir().mkpath(QFileInfo(p).absolutePath());
  QFile f(p);
  // When opening fails, the path is still returned but no file is written.
  if (f.open(QIODevice::WriteOnly))
    f.write(bytes);
  return p;
}
