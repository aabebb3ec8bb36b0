#include "platform/NativeFile.h"

#include "tests/support/TempDir.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

QByteArray contents(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// A new, empty regular file that only its owner may read or write.
void expectPrivateEmptyFile(const QString &path) {
  struct stat info {};
  ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
  EXPECT_TRUE(S_ISREG(info.st_mode));
  EXPECT_EQ(info.st_mode & 077, 0u);
  EXPECT_EQ(info.st_size, 0);
}

} // namespace

TEST(NativeFileTest, WhatIsPlantedAtANameIsNeitherFollowedNorReplaced) {
  enum class Planted { DanglingLink, LinkToAFile, File };
  const struct {
    const char *name;
    Planted planted;
  } cases[] = {
      {"a dangling symbolic link", Planted::DanglingLink},
      {"a symbolic link to a file of the user's", Planted::LinkToAFile},
      {"a file", Planted::File},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const QString taken = dir.file(QStringLiteral("PlovarMac-AAAAAA-access.log"));
    const QString free = dir.file(QStringLiteral("PlovarMac-BBBBBB-access.log"));
    const QString victim = dir.file(QStringLiteral("victim"));
    if (c.planted == Planted::LinkToAFile)
      dir.write(QStringLiteral("victim"), "the user's own bytes");
    if (c.planted == Planted::File)
      dir.write(QStringLiteral("PlovarMac-AAAAAA-access.log"), "planted bytes");
    else
      ASSERT_TRUE(QFile::link(victim, taken));

    QStringList names{taken, free};
    const QString made = NativeFile::CreateFirstFree([&] { return names.takeFirst(); }, 2).path;

    EXPECT_EQ(made, free);
    expectPrivateEmptyFile(free);
    switch (c.planted) {
    case Planted::DanglingLink:
      EXPECT_EQ(QFileInfo(taken).symLinkTarget(), victim);
      EXPECT_FALSE(QFileInfo::exists(victim));
      break;
    case Planted::LinkToAFile:
      EXPECT_EQ(QFileInfo(taken).symLinkTarget(), victim);
      EXPECT_EQ(contents(victim), QByteArray("the user's own bytes"));
      break;
    case Planted::File:
      EXPECT_FALSE(QFileInfo(taken).isSymLink());
      EXPECT_EQ(contents(taken), QByteArray("planted bytes"));
      break;
    }
  }
}

TEST(NativeFileTest, GivesUpAfterTheAttemptsOrAtAnotherFailure) {
  TempDir dir;
  const QString taken = dir.write(QStringLiteral("taken"), "x");
  int asked = 0;
  EXPECT_EQ(NativeFile::CreateFirstFree(
                [&] {
                  ++asked;
                  return taken;
                },
                5)
                .path,
            QString());
  EXPECT_EQ(asked, 5);

  // A missing folder is no taken name: trying other names there cannot help.
  asked = 0;
  EXPECT_EQ(NativeFile::CreateFirstFree(
                [&] {
                  ++asked;
                  return dir.file(QStringLiteral("missing/file"));
                },
                5)
                .path,
            QString());
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(NativeFile::CreateNew(dir.file(QStringLiteral("missing")), QStringLiteral("p-"), QString()).path, QString());
}

TEST(NativeFileTest, NamesAreThePrefixARandomPartAndTheSuffix) {
  TempDir dir;
  const QRegularExpression shape(QStringLiteral("^PlovarMac-[A-Za-z0-9]{6}-access\\.log$"));
  const QString first = NativeFile::CreateNew(dir.path(), QStringLiteral("PlovarMac-"), QStringLiteral("-access.log")).path;
  const QString second = NativeFile::CreateNew(dir.path(), QStringLiteral("PlovarMac-"), QStringLiteral("-access.log")).path;
  for (const QString &made : {first, second}) {
    SCOPED_TRACE(made.toStdString());
    EXPECT_EQ(QFileInfo(made).absolutePath(), dir.path());
    EXPECT_TRUE(shape.match(QFileInfo(made).fileName()).hasMatch());
    expectPrivateEmptyFile(made);
  }
  EXPECT_NE(first, second);
}
