#include "EngineTestSupport.h"

#include "app/shared/QXFileRef.h"
#include "engine/QXDecompressSetProgress.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <QFileInfo>

namespace {

// Records Show, Close, the file count, the file position and the file name as text in calls. The
// byte-level Maximum, Value and UpdateProgress calls are dropped, so the expected sequence does
// not hang on how large each read piece is.
class RecordingSheet : public QXDecompressSetProgress {
public:
  QStringList calls;
  void Show() override { calls << QStringLiteral("Show"); }
  void Close() override { calls << QStringLiteral("Close"); }
  void MaximumFiles(double n) override { calls << QStringLiteral("MaximumFiles %1").arg(n); }
  void ValueFiles(double n) override { calls << QStringLiteral("ValueFiles %1").arg(n); }
  void Maximum(double) override {}
  void Value(double) override {}
  void FileName(const QString &name) override { calls << QStringLiteral("FileName ") + name; }
  void UpdateProgress() override {}
};

QStringList names(const std::vector<QXFileRefRef> &files) {
  QStringList out;
  for (const auto &f : files)
    out << (f ? f->Name() : QStringLiteral("<none>"));
  return out;
}

} // namespace

TEST(DecompressFileSetTest, ExpandsArchivesAndDropsRepeatedPaths) {
  TempDir dir;
  AnalyserFixture fx;
  const QByteArray aText = "line a\n";
  const QByteArray bText = QByteArray(300000, 'b'); // more than one piece
  QByteArray noise;
  // Bytes from (i * 7919) mod 251 make a long archive. XOR-ing bytes 100 to 139 with 0x5a then
  // spoils it well inside the stream rather than at its very start.
  for (int i = 0; i < 400000; ++i)
    noise.append(char((qint64(i) * 7919) % 251));
  QByteArray corrupt = Gzip(noise);
  for (int i = 100; i < 140; ++i)
    corrupt[i] = char(corrupt[i] ^ 0x5a);
  auto file = [&](const char *name) { return QXFileRef::Create(dir.file(QLatin1String(name))); };

  dir.write(QStringLiteral("a.log"), aText);
  dir.write(QStringLiteral("a.log.gz"), Gzip(aText));
  dir.write(QStringLiteral("b.gz.gz"), Gzip(Gzip(bText)));
  dir.write(QStringLiteral("bad.log.gz"), corrupt);
  dir.write(QStringLiteral("c.log"), "c\n");
  dir.write(QStringLiteral("x.log.gz"), Gzip("new"));
  dir.write(QStringLiteral("x.log"), "existing"); // already expanded: reused as it is
  // Holds a null, a plain file beside its own archive, a doubly compressed archive, a spoiled
  // archive, one path given twice, and an archive whose expanded name already exists on disk.
  std::vector<QXFileRefRef> files = {file("a.log"),      nullptr,       file("a.log.gz"), file("b.gz.gz"),
                                     file("bad.log.gz"), file("c.log"), file("c.log"),    file("x.log.gz")};

  RecordingSheet sheet;
  fx.analyser->DecompressFileSet(files, &sheet);

  // The six distinct inputs keep their order, and then come b.gz and x.log from the first pass and
  // b from expanding the appended b.gz. a.log.gz appends nothing, because a.log is already listed,
  // and bad.log.gz appends nothing because its expansion fails.
  EXPECT_EQ(names(files),
            (QStringList{QStringLiteral("a.log"), QStringLiteral("a.log.gz"), QStringLiteral("b.gz.gz"),
                         QStringLiteral("bad.log.gz"), QStringLiteral("c.log"), QStringLiteral("x.log.gz"),
                         QStringLiteral("b.gz"), QStringLiteral("x.log"), QStringLiteral("b")}))
      << names(files).join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(TestFiles::Read(dir.file(QStringLiteral("b"))), bText);
  EXPECT_EQ(TestFiles::Read(dir.file(QStringLiteral("x.log"))), QByteArray("existing"));
  EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("bad.log")))) << "no partial output of a corrupt archive";
  // Only the spoiled archive raises a message; the other archives expand or are reused without a
  // word.
  ASSERT_EQ(fx.sink->messages.size(), 1);
  EXPECT_TRUE(fx.sink->messages[0].startsWith(QStringLiteral("An error was encountered")));

  // The positions count from 1 and go past the count when appended archives are expanded too.
  QStringList positions;
  for (const QString &c : sheet.calls)
    if (c.startsWith(QStringLiteral("ValueFiles")) || c.startsWith(QStringLiteral("MaximumFiles")) ||
        c == QStringLiteral("Show") || c == QStringLiteral("Close"))
      positions << c;
  // MaximumFiles counts all 8 original entries, the null and the repeat included. ValueFiles 3, 4,
  // 5 and 8 are the 1-based positions of the four archives in the original list. The last value
  // stands beyond that count.
  EXPECT_EQ(positions,
            (QStringList{QStringLiteral("Show"), QStringLiteral("MaximumFiles 8"), QStringLiteral("ValueFiles 3"),
                         QStringLiteral("ValueFiles 4"), QStringLiteral("ValueFiles 5"), QStringLiteral("ValueFiles 8"),
                         QStringLiteral("ValueFiles 10"), QStringLiteral("Close")}))
      << positions.join(QLatin1Char('|')).toStdString();

  // A second expansion of the result finds every plain file in place and changes nothing.
  const QStringList before = names(files);
  // A null sheet is accepted, and a list that is already expanded is a fixed point.
  fx.analyser->DecompressFileSet(files, nullptr);
  EXPECT_EQ(names(files), before);
}

// Without archives only the nulls and the second reference to a.log's path go. The .DS_Store file
// and the missing .gz stay untouched, and the sheet is still shown and closed.
TEST(DecompressFileSetTest, AListWithoutArchivesOnlyLosesEmptyAndRepeatedEntries) {
  TempDir dir;
  AnalyserFixture fx;
  auto a = QXFileRef::Create(dir.write(QStringLiteral("a.log"), "a\n"));
  auto ds = QXFileRef::Create(dir.write(QStringLiteral(".DS_Store"), "x"));
  auto missing = QXFileRef::Create(dir.file(QStringLiteral("missing.log.gz")));
  std::vector<QXFileRefRef> files = {nullptr, a, ds, QXFileRef::Create(a->Path()), nullptr, missing};
  RecordingSheet sheet;
  fx.analyser->DecompressFileSet(files, &sheet);
  EXPECT_EQ(names(files),
            (QStringList{QStringLiteral("a.log"), QStringLiteral(".DS_Store"), QStringLiteral("missing.log.gz")}));
  EXPECT_EQ(sheet.calls.first(), QStringLiteral("Show"));
  EXPECT_EQ(sheet.calls.last(), QStringLiteral("Close"));
}
