/*
 * Tests QXTools::DecompressUsingZLib, which expands a file whose name ends in .gz, in any case,
 * into a file beside it with that suffix removed. It returns a reference to that output, or null
 * after reporting a message through the given sink. RecordingProgress and Messages capture
 * progress calls and message texts so each case can check them. Cases cover a real archive and its
 * progress, piece-size edges and empty input, corrupt, truncated and unopenable archives,
 * refusals, reuse of an existing output, and a dangling link at the output path. Each case runs in
 * its own TempDir so Entries can show what a call left behind.
 */
#include "app/shared/QXToolsGzip.h"
#include "app/shared/QXDecompressProgress.h"
#include "app/shared/QXFileRef.h"

#include "tests/support/TempDir.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

using QXTools::DecompressUsingZLib;
using QXTools::IsUncompressableFile;
using QXTools::kDecompressPieceSize;

namespace {

// Records each callback in arrival order: Maximum, Value and FileName arguments are kept, while
// UpdateProgress is only counted.
struct RecordingProgress : QXDecompressProgress {
  std::vector<double> maximums, values;
  QStringList names;
  int updates = 0;
  void Maximum(double m) override { maximums.push_back(m); }
  void Value(double v) override { values.push_back(v); }
  void FileName(const QString &name) override { names << name; }
  void UpdateProgress() override { ++updates; }
};

// Collects every text passed to the sink; the lambda captures this, so the Messages object must
// outlive every call that uses the sink.
struct Messages {
  QStringList texts;
  std::function<void(const QString &)> sink() {
    return [this](const QString &t) { texts << t; };
  }
};

// Lists every entry of the folder, hidden and system ones included, sorted by name, so a stray
// temporary file or link cannot go unseen.
QStringList Entries(const TempDir &dir) {
  return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Fills size bytes with lowercase letters chosen by position: i=1 gives 'a'+7, 'h', and i/311
// shifts the sequence every 311 bytes so it is not a plain 26-byte cycle.
QByteArray Pattern(qsizetype size) {
  QByteArray bytes(size, '\0');
  for (qsizetype i = 0; i < size; ++i)
    bytes[i] = char('a' + (i * 7 + i / 311) % 26);
  return bytes;
}

} // namespace

// Only the final suffix counts, in any case: .gz.bak and a bare "gz" with no dot are refused, and
// a null reference gives false.
TEST(QXToolsGzip, IsUncompressableFile) {
  struct Row {
    const char *name;
    bool expected;
  };
  const Row rows[] = {{"access.log.gz", true},      {"access.log.GZ", true}, {"a.Gz", true},
                      {"access.log.gz.bak", false}, {"access.log", false},   {"gz", false}};
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(IsUncompressableFile(QXFileRef::Create(QStringLiteral("/tmp/") + QString::fromLatin1(row.name))),
              row.expected);
  }
  EXPECT_FALSE(IsUncompressableFile(nullptr));
}

TEST(QXToolsGzip, ExpandsARealArchiveBesideItself) {
  TempDir dir;
  const QByteArray archive = TestFiles::Read(TestFiles::Data("access.log.gz"));
  ASSERT_FALSE(archive.isEmpty());
  const QString path = dir.write(QStringLiteral("access.log.GZ"), archive);
  RecordingProgress progress;
  Messages messages;
  // The output drops the final suffix, so access.log.GZ in the temporary folder becomes access.log
  // beside it.
  const QXFileRefRef out = DecompressUsingZLib(QXFileRef::Create(path), &progress, messages.sink());
  ASSERT_TRUE(out);
  EXPECT_EQ(out->Path(), dir.file(QStringLiteral("access.log")));
  const QByteArray plain = TestFiles::Read(out->Path());
  EXPECT_EQ(plain.size(), 450025);
  EXPECT_EQ(QCryptographicHash::hash(plain, QCryptographicHash::Sha256).toHex(),
            QByteArray("0e5d2b393d25f808b9e6f2b06e56759b03e0fa35c69931affd6b08bc4fc1e603"));
  EXPECT_TRUE(messages.texts.isEmpty());
  EXPECT_EQ(Entries(dir), (QStringList{QStringLiteral("access.log"), QStringLiteral("access.log.GZ")}));

  // Maximum is the compressed length; the value grows by a fixed step per piece read.
  EXPECT_EQ(progress.maximums, std::vector<double>{double(archive.size())});
  EXPECT_EQ(progress.names, QStringList{QStringLiteral("access.log.GZ")});
  ASSERT_GE(progress.values.size(), 3u);
  for (size_t i = 0; i < progress.values.size(); ++i)
    EXPECT_EQ(progress.values[i], double(kDecompressPieceSize) * double(i + 1));
  EXPECT_EQ(progress.updates, int(progress.values.size()));
}

// Archives of exactly one or two pieces must lose or repeat no piece at the end. An empty gzip
// stream and a zero-byte file both give an empty output rather than an error. Progress is null in
// every row, so the call must work without one.
TEST(QXToolsGzip, ExactMultipleOfThePieceSizeAndEmptyArchives) {
  struct Row {
    const char *name;
    QByteArray archive;
    qsizetype expectedSize;
  };
  const QByteArray exact = Pattern(qsizetype(kDecompressPieceSize) * 2);
  const Row rows[] = {
      {"exact multiple", TestFiles::Gzip(exact), exact.size()},
      {"one piece", TestFiles::Gzip(Pattern(kDecompressPieceSize)), kDecompressPieceSize},
      {"empty gzip stream", TestFiles::Gzip(QByteArray()), 0},
      {"empty file: the reader is at its end from the start", QByteArray(), 0},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    TempDir dir;
    const QString path = dir.write(QStringLiteral("x.log.gz"), row.archive);
    Messages messages;
    const QXFileRefRef out = DecompressUsingZLib(QXFileRef::Create(path), nullptr, messages.sink());
    ASSERT_TRUE(out);
    const QByteArray plain = TestFiles::Read(out->Path());
    EXPECT_EQ(plain.size(), row.expectedSize);
    if (row.expectedSize == exact.size()) {
      EXPECT_EQ(plain, exact);
    }
    EXPECT_TRUE(messages.texts.isEmpty());
  }
}

TEST(QXToolsGzip, BadArchivesLeaveNoOutputAndSaySo) {
  // Flipping bits in bytes 100 to 139 damages the archive after its start, so opening succeeds and
  // the failure is reported as a reading error.
  const QByteArray good = TestFiles::Gzip(Pattern(600000));
  QByteArray corrupt = good;
  for (int i = 100; i < 140; ++i)
    corrupt[i] = char(corrupt[i] ^ 0x5a);
  struct Row {
    const char *name;
    QByteArray archive;
    const char *message;
  };
  // Damage found while reading gives the reading message, while data that is not gzip at all gives
  // the opening message; both end in a carriage return.
  const Row rows[] = {
      {"corrupt", corrupt, "An error was encountered reading the file \r"},
      {"truncated", good.left(good.size() / 2), "An error was encountered reading the file \r"},
      {"truncated in the trailer", good.left(good.size() - 4), "An error was encountered reading the file \r"},
      {"no gzip data", QByteArray("plain text, not an archive\n"), "An error was encountered opening the file \r"},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    TempDir dir;
    const QString path = dir.write(QStringLiteral("access.log.gz"), row.archive);
    Messages messages;
    EXPECT_FALSE(DecompressUsingZLib(QXFileRef::Create(path), nullptr, messages.sink()));
    EXPECT_EQ(messages.texts, QStringList{QString::fromLatin1(row.message)});
    EXPECT_EQ(Entries(dir), QStringList{QStringLiteral("access.log.gz")}) << "no output, no temporary file";
    // A later call does not take anything for a finished expansion.
    EXPECT_FALSE(DecompressUsingZLib(QXFileRef::Create(path), nullptr));
  }
}

// A missing archive fails at opening and nothing is created in the folder.
TEST(QXToolsGzip, MissingArchiveCannotBeOpened) {
  TempDir dir;
  Messages messages;
  EXPECT_FALSE(
      DecompressUsingZLib(QXFileRef::Create(dir.file(QStringLiteral("gone.log.gz"))), nullptr, messages.sink()));
  EXPECT_EQ(messages.texts, QStringList{QStringLiteral("An error was encountered opening the file \r")});
  EXPECT_TRUE(Entries(dir).isEmpty());
}

// A folder or a FIFO at the archive's path fails with the opening message and leaves only that
// entry behind.
TEST(QXToolsGzip, AnArchiveThatIsNoRegularFileCannotBeOpened) {
  enum class Kind { Folder, Fifo };
  const struct {
    const char *name;
    Kind kind;
  } rows[] = {
      {"a folder", Kind::Folder},
      // Refused at once: opening it must not wait for a writer.
      {"a FIFO", Kind::Fifo},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.name);
    TempDir dir;
    const QString path = dir.file(QStringLiteral("access.log.gz"));
    if (row.kind == Kind::Folder) {
      ASSERT_TRUE(QDir().mkdir(path));
    } else {
      ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    }
    Messages messages;
    EXPECT_FALSE(DecompressUsingZLib(QXFileRef::Create(path), nullptr, messages.sink()));
    EXPECT_EQ(messages.texts, QStringList{QStringLiteral("An error was encountered opening the file \r")});
    EXPECT_EQ(Entries(dir), QStringList{QStringLiteral("access.log.gz")}) << "no output, no temporary file";
  }
}

// Both refusals here, a null reference and a final suffix other than .gz, are covered by the
// empty-messages check at the end, so neither sends a message.
TEST(QXToolsGzip, RefusalsAndReuse) {
  TempDir dir;
  Messages messages;
  EXPECT_FALSE(DecompressUsingZLib(nullptr, nullptr, messages.sink()));
  const QString bak = dir.write(QStringLiteral("access.log.gz.bak"), TestFiles::Gzip("x"));
  EXPECT_FALSE(DecompressUsingZLib(QXFileRef::Create(bak), nullptr, messages.sink()));

  // An existing output comes back untouched; the archive (garbage here) is not even opened.
  const QString existing = dir.write(QStringLiteral("old.log"), QByteArray("kept"));
  const QString archive = dir.write(QStringLiteral("old.log.gz"), QByteArray("garbage"));
  RecordingProgress progress;
  const QXFileRefRef out = DecompressUsingZLib(QXFileRef::Create(archive), &progress, messages.sink());
  ASSERT_TRUE(out);
  EXPECT_EQ(out->Path(), existing);
  EXPECT_EQ(TestFiles::Read(existing), QByteArray("kept"));
  // No FileName call shows that progress was never started for the reused output.
  EXPECT_TRUE(progress.names.isEmpty());
  EXPECT_TRUE(messages.texts.isEmpty());
}

// A link at the output path must not be followed: the call fails, nothing appears in the other
// folder, and the link stays as the only extra entry.
TEST(QXToolsGzip, NeverWritesThroughAPlantedLink) {
  TempDir dir;
  TempDir elsewhere;
  const QString victim = elsewhere.file(QStringLiteral("victim"));
  // A dangling link where the output goes: it does not count as an existing output.
  ASSERT_EQ(::symlink(QFile::encodeName(victim).constData(),
                      QFile::encodeName(dir.file(QStringLiteral("access.log"))).constData()),
            0);
  const QString archive = dir.write(QStringLiteral("access.log.gz"), TestFiles::Gzip("secret\n"));
  EXPECT_FALSE(DecompressUsingZLib(QXFileRef::Create(archive), nullptr));
  EXPECT_FALSE(QFileInfo::exists(victim));
  EXPECT_EQ(Entries(dir), (QStringList{QStringLiteral("access.log"), QStringLiteral("access.log.gz")}));
}
