#include "app/shared/QXGrowl.h"

#include "tests/support/TempDir.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cstdlib>

namespace {

// Points the tool override at a fixture for the life of the object.
struct ToolOverride {
  explicit ToolOverride(const QString &path) { qputenv("PLOVARMAC_GROWLNOTIFY", path.toUtf8()); }
  // The variable is unset rather than restored, so after each test it is absent and the folder
  // setting decides the tool path again.
  ~ToolOverride() { qunsetenv("PLOVARMAC_GROWLNOTIFY"); }
};

} // namespace

TEST(QXGrowl, AvailabilityFollowsTheCopyrightNotice) {
  struct Row {
    const char *name;
    QString tool;
    bool expected;
  };
  const Row rows[] = {
      {"notice on either output channel, exit status ignored", TestFiles::Data("growlnotify-copyright"), true},
      {"tool without the notice", TestFiles::Data("growlnotify-plain"), false},
      {"no tool", TestFiles::Data("no-such-growlnotify"), false},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    ToolOverride tool(row.tool);
    EXPECT_EQ(QXGrowl().IsGrowlAvailable(), row.expected);
  }
}

TEST(QXGrowl, ToolFolderSettingAndOverride) {
  EXPECT_EQ(QXGrowl::ToolFolder(), QStringLiteral("/usr/local/bin/"));
  EXPECT_EQ(QXGrowl::ToolPath(), QStringLiteral("/usr/local/bin/growlnotify"));
  const QString data = qEnvironmentVariable("PLOVAR_TEST_DATA");
  TempDir dir;
  // The fixture is copied under the name growlnotify and made executable, so the folder setting
  // alone locates a working tool.
  QFile::copy(TestFiles::Data("growlnotify-copyright"), dir.file(QStringLiteral("growlnotify")));
  QFile::setPermissions(dir.file(QStringLiteral("growlnotify")), QFileDevice::ExeOwner | QFileDevice::ReadOwner);
  QXGrowl::SetToolFolder(dir.path());
  EXPECT_EQ(QXGrowl::ToolPath(), dir.file(QStringLiteral("growlnotify")));
  EXPECT_TRUE(QXGrowl().IsGrowlAvailable());
  {
    // The environment override outranks the folder setting: while it is present the plain fixture
    // runs instead, and availability turns false.
    ToolOverride tool(TestFiles::Data("growlnotify-plain"));
    EXPECT_FALSE(QXGrowl().IsGrowlAvailable());
  }
  QXGrowl::SetToolFolder(QStringLiteral("/usr/local/bin/"));
}

TEST(QXGrowl, AToolThatHangsIsKilledAfterTheTimeOut) {
  ToolOverride tool(TestFiles::Data("growlnotify-slow"));
  // The timeout is a static setting, so it is shortened for this call and set back to 5000 at the
  // end; the slow fixture must be stopped well within 10000 ms.
  QXGrowl::SetTimeout(300);
  QElapsedTimer timer;
  timer.start();
  EXPECT_FALSE(QXGrowl().IsGrowlAvailable());
  EXPECT_LT(timer.elapsed(), 10000);
  QXGrowl::SetTimeout(5000);
}

TEST(QXGrowl, NotificationPassesTheMessageAsOneArgument) {
  TempDir dir;
  const QString record = dir.file(QStringLiteral("args"));
  qputenv("GROWL_ARGS_FILE", record.toUtf8());
  ToolOverride tool(TestFiles::Data("growlnotify-copyright"));
  // Quotes, $( ), backticks, a backslash and an ampersand must reach the tool as one unchanged
  // argument, with nothing reinterpreting them.
  const QString message = QStringLiteral("Report \"ready\" $(touch pwned) `id` \\ & done");
  QXGrowl().ShowNotification(message);
  // Waits up to 100 × 50 ms = 5 s for the fixture to write the file, which may happen after
  // ShowNotification returns; the fixture records one argument per line.
  for (int i = 0; i < 100 && !QFileInfo::exists(record); ++i)
    QThread::msleep(50);
  qunsetenv("GROWL_ARGS_FILE");
  QFile f(record);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QStringList args = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  EXPECT_EQ(args, (QStringList{QStringLiteral("-n"), QStringLiteral("PlovarMac"), QStringLiteral("-icon"),
                               QStringLiteral("PlovarMac"), QStringLiteral("-s"), QStringLiteral("-m"), message}));
}
