// Test entry point: every test process runs offscreen with its own temporary XDG folders, so
// no test reads or writes the real home folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdlib>

int main(int argc, char **argv) {
  QTemporaryDir home(QDir::tempPath() + QStringLiteral("/plovar-home-XXXXXX"));
  const QByteArray config = (home.path() + QStringLiteral("/config")).toUtf8();
  const QByteArray data = (home.path() + QStringLiteral("/data")).toUtf8();
  QDir().mkpath(QString::fromUtf8(config));
  QDir().mkpath(QString::fromUtf8(data));
  setenv("XDG_CONFIG_HOME", config.constData(), 1);
  setenv("XDG_DATA_HOME", data.constData(), 1);
  setenv("HOME", home.path().toUtf8().constData(), 1);
  if (!std::getenv("QT_QPA_PLATFORM"))
    setenv("QT_QPA_PLATFORM", "offscreen", 1);

  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
