// Test entry point: every test process runs offscreen with its own temporary home and XDG
// folders, so no test reads or writes the real home folder or leaves a folder behind.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

// Removed at exit also when a death test's child ends through std::exit, which leaves main's
// own objects standing.
static std::unique_ptr<QTemporaryDir> theHome;

int main(int argc, char **argv) {
  theHome = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/plovar-home-XXXXXX"));
  const QTemporaryDir &home = *theHome;
  const QByteArray config = (home.path() + QStringLiteral("/config")).toUtf8();
  const QByteArray data = (home.path() + QStringLiteral("/data")).toUtf8();
  const QByteArray runtime = (home.path() + QStringLiteral("/run")).toUtf8();
  QDir().mkpath(QString::fromUtf8(config));
  QDir().mkpath(QString::fromUtf8(data));
  // Qt makes a runtime folder of its own in the temporary folder when none is set.
  QDir().mkpath(QString::fromUtf8(runtime));
  QFile::setPermissions(QString::fromUtf8(runtime),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  setenv("XDG_CONFIG_HOME", config.constData(), 1);
  setenv("XDG_DATA_HOME", data.constData(), 1);
  setenv("XDG_RUNTIME_DIR", runtime.constData(), 1);
  setenv("HOME", home.path().toUtf8().constData(), 1);
  if (!std::getenv("QT_QPA_PLATFORM"))
    setenv("QT_QPA_PLATFORM", "offscreen", 1);

  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
