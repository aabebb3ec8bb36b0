#include "platform/NativeFile.h"

#include "tests/support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <utility>
#include <vector>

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
  EXPECT_EQ(NativeFile::CreateNew(dir.file(QStringLiteral("missing")), QStringLiteral("p-"), QString()).path,
            QString());
}

TEST(NativeFileTest, NamesAreThePrefixARandomPartAndTheSuffix) {
  TempDir dir;
  const QRegularExpression shape(QStringLiteral("^PlovarMac-[A-Za-z0-9]{6}-access\\.log$"));
  const QString first =
      NativeFile::CreateNew(dir.path(), QStringLiteral("PlovarMac-"), QStringLiteral("-access.log")).path;
  const QString second =
      NativeFile::CreateNew(dir.path(), QStringLiteral("PlovarMac-"), QStringLiteral("-access.log")).path;
  for (const QString &made : {first, second}) {
    SCOPED_TRACE(made.toStdString());
    EXPECT_EQ(QFileInfo(made).absolutePath(), dir.path());
    EXPECT_TRUE(shape.match(QFileInfo(made).fileName()).hasMatch());
    expectPrivateEmptyFile(made);
  }
  EXPECT_NE(first, second);
}

TEST(NativeFileTest, OpensRegularFilesOnly) {
  TempDir dir;
  const QString regular = dir.write(QStringLiteral("access.log"), "0123456789");
  const QString empty = dir.write(QStringLiteral("empty.log"), QByteArray());
  const QString folder = dir.file(QStringLiteral("folder.log"));
  ASSERT_TRUE(QDir().mkdir(folder));
  const QString fifo = dir.file(QStringLiteral("fifo.log"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString link = dir.file(QStringLiteral("link.log"));
  ASSERT_TRUE(QFile::link(regular, link));
  const struct {
    const char *name;
    QString path;
    NativeFile::OpenStatus status;
    uint64_t size;
  } cases[] = {
      {"a regular file", regular, NativeFile::OpenStatus::Ok, 10},
      {"an empty file", empty, NativeFile::OpenStatus::Ok, 0},
      {"a symbolic link to a regular file", link, NativeFile::OpenStatus::Ok, 10},
      {"a folder", folder, NativeFile::OpenStatus::NotRegularFile, 0},
      // Refused at once: opening it must not wait for a writer.
      {"a FIFO", fifo, NativeFile::OpenStatus::NotRegularFile, 0},
      {"a missing file", dir.file(QStringLiteral("gone.log")), NativeFile::OpenStatus::CannotOpen, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const NativeFile::Opened opened = NativeFile::OpenRegular(c.path);
    EXPECT_EQ(opened.status, c.status);
    EXPECT_EQ(opened.file.IsOpen(), c.status == NativeFile::OpenStatus::Ok);
    EXPECT_EQ(opened.size, c.size);
  }
}

TEST(NativeFileTest, ReadsAFileToItsEnd) {
  TempDir dir;
  QByteArray bytes(600000, '\0');
  for (qsizetype i = 0; i < bytes.size(); ++i)
    bytes[i] = char(i * 31 + i / 997);
  NativeFile::Opened opened = NativeFile::OpenRegular(dir.write(QStringLiteral("access.log"), bytes));
  ASSERT_EQ(opened.status, NativeFile::OpenStatus::Ok);
  QByteArray read;
  std::vector<char> piece(256 * 1024);
  for (int64_t got = 0; (got = opened.file.Read(piece.data(), piece.size())) != 0;) {
    ASSERT_GT(got, 0);
    read.append(piece.data(), qsizetype(got));
  }
  EXPECT_EQ(read, bytes);
  EXPECT_EQ(opened.file.Read(piece.data(), piece.size()), 0) << "the end stays the end";

  NativeFile none;
  EXPECT_EQ(none.Read(piece.data(), piece.size()), -1);
  EXPECT_FALSE(none.ErrorText().isEmpty());
}

TEST(NativeFileTest, WritesWhatItCreatedWithTheAccessAsked) {
  TempDir dir;
  const mode_t mask = ::umask(022);
  ::umask(mask);
  const struct {
    const char *name;
    NativeFile::Access access;
    mode_t mode;
  } cases[] = {
      {"owner only", NativeFile::Access::OwnerOnly, 0600},
      {"as the umask allows", NativeFile::Access::ByUmask, mode_t(0666 & ~mask)},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    NativeFile::Created created =
        NativeFile::CreateNew(dir.path(), QStringLiteral("out-"), QStringLiteral(".log"), c.access);
    ASSERT_FALSE(created.path.isEmpty());
    ASSERT_TRUE(created.file.Write("first line\n", 11));
    NativeFile moved = std::move(created.file);
    EXPECT_FALSE(created.file.IsOpen());
    ASSERT_TRUE(moved.Write("second line\n", 12));
    EXPECT_TRUE(moved.Close());
    EXPECT_FALSE(moved.IsOpen());
    EXPECT_EQ(contents(created.path), QByteArray("first line\nsecond line\n"));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(created.path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, c.mode);
  }
}

TEST(NativeFileTest, RenamingNeverReplacesOrFollowsWhatIsThere) {
  enum class AtTarget { Nothing, File, DanglingLink, LinkToAFile };
  const struct {
    const char *name;
    AtTarget atTarget;
  } cases[] = {
      {"a free name", AtTarget::Nothing},
      {"a file", AtTarget::File},
      {"a dangling symbolic link", AtTarget::DanglingLink},
      {"a symbolic link to a file of the user's", AtTarget::LinkToAFile},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const QString from = dir.write(QStringLiteral(".access.log.part"), "expanded");
    const QString to = dir.file(QStringLiteral("access.log"));
    const QString victim = dir.file(QStringLiteral("victim"));
    if (c.atTarget == AtTarget::File)
      dir.write(QStringLiteral("access.log"), "already there");
    if (c.atTarget == AtTarget::LinkToAFile)
      dir.write(QStringLiteral("victim"), "the user's own bytes");
    if (c.atTarget == AtTarget::DanglingLink || c.atTarget == AtTarget::LinkToAFile) {
      ASSERT_TRUE(QFile::link(victim, to));
    }

    const bool renamed = NativeFile::RenameNoReplace(from, to);

    EXPECT_EQ(renamed, c.atTarget == AtTarget::Nothing);
    EXPECT_EQ(QFileInfo::exists(from), !renamed);
    switch (c.atTarget) {
    case AtTarget::Nothing:
      EXPECT_EQ(contents(to), QByteArray("expanded"));
      break;
    case AtTarget::File:
      EXPECT_EQ(contents(to), QByteArray("already there"));
      break;
    case AtTarget::DanglingLink:
      EXPECT_EQ(QFileInfo(to).symLinkTarget(), victim);
      EXPECT_FALSE(QFileInfo::exists(victim));
      break;
    case AtTarget::LinkToAFile:
      EXPECT_EQ(contents(victim), QByteArray("the user's own bytes"));
      break;
    }
  }
  TempDir dir;
  EXPECT_FALSE(NativeFile::RenameNoReplace(dir.file(QStringLiteral("gone")), dir.file(QStringLiteral("new"))));
}
