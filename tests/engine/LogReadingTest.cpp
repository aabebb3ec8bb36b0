#include "tests/engine/EngineTestSupport.h"

#include "engine/QXLogReader.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>

#include <chrono>
#include <random>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A log of `count` lines of varying length with empty and comment lines mixed in; `expected`
// receives the data lines.
QByteArray MakeLog(int count, const char *lineEnd, std::vector<std::string> &expected) {
  QByteArray log;
  for (int i = 0; i < count; ++i) {
    if (i % 97 == 5) {
      log += lineEnd; // empty line
      continue;
    }
    if (i % 89 == 7) {
      log += QByteArray("# comment ") + QByteArray::number(i) + lineEnd;
      continue;
    }
    std::string line = "10.0." + std::to_string(i % 250) + ".1 - - [12/May/2004:13:45:" + std::to_string(10 + i % 50) +
                       " +0200] \"GET /page" + std::to_string(i) + ".html HTTP/1.1\" 200 " + std::to_string(i * 7) +
                       " \"-\" \"" + std::string(size_t(i % 300), 'a') + "\"";
    expected.push_back(line);
    log += QByteArray::fromStdString(line) + lineEnd;
  }
  return log;
}

TEST(LogReading, PlainGzipCrlfAndChunkBoundariesGiveTheSameLines) {
  std::vector<std::string> expected;
  // Some 2.3 MB: many lines cross the 64 KiB and 400 KiB chunk boundaries.
  const QByteArray lf = MakeLog(12000, "\n", expected);
  std::vector<std::string> unused;
  const QByteArray crlf = MakeLog(12000, "\r\n", unused);
  const QByteArray cr = MakeLog(12000, "\r", unused);
  ASSERT_GT(lf.size(), 4 * qsizetype(QXLogReader::kGzipChunkSize));

  TempDir dir;
  struct Case {
    const char *name;
    QString path;
    int lineEnding;
  } cases[] = {
      {"plain LF", dir.write(QStringLiteral("a.log"), lf), 2},
      {"gzip LF", dir.write(QStringLiteral("a.log.gz"), Gzip(lf)), 2},
      {"plain CRLF", dir.write(QStringLiteral("b.log"), crlf), 1},
      {"gzip CRLF", dir.write(QStringLiteral("b.log.GZ"), Gzip(crlf)), 1},
      {"plain CR", dir.write(QStringLiteral("c.log"), cr), 0},
      {"no final line end", dir.write(QStringLiteral("d.log"), lf.left(lf.size() - 1)), 2},
      // With LF as the line end, a lone CR and CR LF end lines too.
      {"plain CR read with LF", dir.write(QStringLiteral("c.log"), cr), 2},
      {"gzip CR read with LF", dir.write(QStringLiteral("c.log.gz"), Gzip(cr)), 2},
      {"plain CRLF read with LF", dir.write(QStringLiteral("b.log"), crlf), 2},
      {"gzip CRLF read with LF", dir.write(QStringLiteral("b.log.gz"), Gzip(crlf)), 2},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    AnalyserFixture f;
    EXPECT_EQ(ReadDataLines(*f.analyser, c.path, c.lineEnding), expected);
    EXPECT_TRUE(f.sink->messages.isEmpty()) << f.sink->messages.join(QLatin1Char('|')).toStdString();
  }
}

TEST(LogReading, LineEndAtTheChunkBoundary) {
  // The first line's last byte is the last byte of the first chunk; what ends it follows.
  const qsizetype plain = qsizetype(QXLogReader::kPlainChunkSize);
  const qsizetype gzip = qsizetype(QXLogReader::kGzipChunkSize);
  const std::string first(size_t(plain - 1), 'x');
  const std::string firstGz(size_t(gzip - 1), 'y');
  using Lines = std::vector<std::string>;
  struct Case {
    const char *name;
    QString file;
    QByteArray bytes;
    int lineEnding;
    Lines want;
  } cases[] = {
      {"CR LF split, setting CR LF",
       QStringLiteral("a.log"),
       QByteArray::fromStdString(first) + "\r\nsecond\r\n",
       1,
       {first, "second"}},
      {"CR LF split, setting LF",
       QStringLiteral("b.log"),
       QByteArray::fromStdString(first) + "\r\nsecond\r\n",
       2,
       {first, "second"}},
      {"lone CR at the boundary, setting LF",
       QStringLiteral("c.log"),
       QByteArray::fromStdString(first) + "\rsecond\rthird",
       2,
       {first, "second", "third"}},
      {"CR CR at the boundary, setting LF",
       QStringLiteral("d.log"),
       QByteArray::fromStdString(first) + "\r\rsecond",
       2,
       {first, "", "second"}},
      {"lone CR as the last byte, setting LF",
       QStringLiteral("e.log"),
       QByteArray::fromStdString(first) + "\r",
       2,
       {first}},
      {"gzip CR LF split, setting LF",
       QStringLiteral("f.log.gz"),
       Gzip(QByteArray::fromStdString(firstGz) + "\r\nsecond\r"),
       2,
       {firstGz, "second"}},
      {"gzip lone CR at the boundary, setting LF",
       QStringLiteral("g.log.gz"),
       Gzip(QByteArray::fromStdString(firstGz) + "\rsecond"),
       2,
       {firstGz, "second"}},
  };
  TempDir dir;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // Straight from the reader: an empty line where none belongs shows too.
    const QString path = dir.write(c.file, c.bytes);
    auto opened = QXLogReader::Open(
        path, path.endsWith(QLatin1String(".gz")) ? QXLogReader::Kind::Gzip : QXLogReader::Kind::Plain,
        QXWebAnalyser::kMaxLineLength);
    ASSERT_TRUE(opened.reader);
    opened.reader->SetLineEnd(c.lineEnding == 1 ? "\r\n" : "\n");
    Lines lines;
    QXLogReader::Line line;
    while (opened.reader->NextLine(line))
      lines.emplace_back(line.text);
    EXPECT_EQ(lines, c.want);
  }
}

TEST(LogReading, ReadingWithLFSplitsLikeASimpleSplitOnDenseLineEnds) {
  // Texts dense with CR, LF and CR LF put line ends on every side of the chunk boundaries.
  auto simpleSplit = [](const std::string &text) {
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] != '\r' && text[i] != '\n') {
        line += text[i];
        continue;
      }
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
        ++i;
      lines.push_back(line);
      line.clear();
    }
    if (!line.empty())
      lines.push_back(line);
    return lines;
  };
  std::mt19937 random(11);
  const char alphabet[] = {'x', 'y', 'z', '\r', '\n', 'x', 'y', '\r'};
  TempDir dir;
  for (int round = 0; round < 4; ++round) {
    const bool gzip = round % 2 == 1;
    std::string text(size_t(gzip ? 3 : 5) * (gzip ? QXLogReader::kGzipChunkSize : QXLogReader::kPlainChunkSize) / 2 +
                         random() % 1000,
                     ' ');
    for (char &c : text)
      c = alphabet[random() % sizeof alphabet];
    SCOPED_TRACE(round);
    const QByteArray bytes = QByteArray::fromStdString(text);
    const QString path =
        dir.write(gzip ? QStringLiteral("r.log.gz") : QStringLiteral("r.log"), gzip ? Gzip(bytes) : bytes);
    auto opened = QXLogReader::Open(path, gzip ? QXLogReader::Kind::Gzip : QXLogReader::Kind::Plain,
                                    QXWebAnalyser::kMaxLineLength);
    ASSERT_TRUE(opened.reader);
    std::vector<std::string> lines;
    QXLogReader::Line line;
    while (opened.reader->NextLine(line))
      lines.emplace_back(line.text);
    EXPECT_FALSE(opened.reader->HasFailed());
    EXPECT_TRUE(lines == simpleSplit(text));
  }
}

TEST(LogReading, MismatchedLineEndKeepsItsBytesAndIsScannedOnce) {
  TempDir dir;
  std::vector<std::string> unused;
  const QByteArray crlf = MakeLog(200, "\r\n", unused);
  {
    AnalyserFixture f;
    const auto lines = ReadDataLines(*f.analyser, dir.write(QStringLiteral("crlf.log"), crlf), 0);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1].front(), '\n'); // the setting CR leaves the LF at the start of the next line
  }
  // CR-only file of 3 MB read with LF: no line end anywhere. Each byte is searched once, not
  // again for every chunk; the whole text is one cut line.
  const QByteArray cr = QByteArray(3 * 1024 * 1024, 'y');
  const QString path = dir.write(QStringLiteral("cr.log"), cr);
  auto opened = QXLogReader::Open(path, QXLogReader::Kind::Plain, QXWebAnalyser::kMaxLineLength);
  ASSERT_TRUE(opened.reader);
  QXLogReader::Line line;
  int lines = 0;
  while (opened.reader->NextLine(line)) {
    ++lines;
    EXPECT_TRUE(line.wasCut);
    EXPECT_EQ(line.text.size(), QXWebAnalyser::kMaxLineLength);
  }
  EXPECT_EQ(lines, 1);
  EXPECT_LE(opened.reader->BytesScanned(), uint64_t(cr.size()) + 16);
}

TEST(LogReading, FiveMebibyteLineIsCutOnceAndReadingGoesOn) {
  QByteArray log = "first\n";
  log += QByteArray(5 * 1024 * 1024, 'z');
  log += "\nlast\n";
  TempDir dir;
  for (const QString &name : {QStringLiteral("long.log"), QStringLiteral("long.log.gz")}) {
    SCOPED_TRACE(name.toStdString());
    const QString path = dir.write(name, name.endsWith(QLatin1String(".gz")) ? Gzip(log) : log);
    AnalyserFixture f;
    QXWebAnalyser &a = *f.analyser;
    a.SetLogLineEnding(2);
    a.ApplyLogLineEnding();
    a.OpenLogFile(QXFileRef::Create(path));
    std::vector<std::pair<size_t, bool>> seen;
    for (a.GetNextLogLine(); !a.myAtEOF; a.GetNextLogLine())
      seen.emplace_back(a.CurrentLine().size(), a.myCurrentLineWasCut);
    a.CloseLogFile();
    const std::vector<std::pair<size_t, bool>> want = {{5, false}, {QXWebAnalyser::kMaxLineLength, true}, {4, false}};
    EXPECT_EQ(seen, want);
    EXPECT_EQ(a.myCutLines, 1);
  }
}

TEST(LogReading, TruncatedOrCorruptGzipEndsTheFileWithOneMessageAndKeepsTheLinesBefore) {
  std::vector<std::string> expected;
  const QByteArray log = MakeLog(20000, "\n", expected);
  const QByteArray gz = Gzip(log);
  QByteArray corrupt = gz;
  for (qsizetype i = gz.size() / 2; i < gz.size() / 2 + 64; ++i)
    corrupt[i] = char(corrupt[i] ^ 0x5A);
  QByteArray badCheck = gz;
  badCheck[gz.size() - 8] = char(badCheck[gz.size() - 8] ^ 0x01); // the trailer's CRC-32
  QByteArray badMember = Gzip("second member\n");
  badMember[10] = char(0xFF); // its first block has the reserved block type
  QByteArray badMethod = Gzip("second member\n");
  badMethod[2] = 7; // a compression method other than deflate
  TempDir dir;
  struct Case {
    const char *name;
    QByteArray bytes;
    bool everyLine; // the damage lies after the last line: every line is read
  } cases[] = {
      {"truncated", gz.left(gz.size() / 2), false},
      {"corrupt", corrupt, false},
      {"cut in the trailer", gz.left(gz.size() - 4), true},
      {"bad check value", badCheck, true},
      {"damaged second member", gz + badMember, true},
      {"second member of an unknown method", gz + badMethod, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = dir.write(QStringLiteral("damaged.log.gz"), c.bytes);
    AnalyserFixture f;
    const auto lines = ReadDataLines(*f.analyser, path);
    ASSERT_EQ(f.sink->messages.size(), 1) << f.sink->messages.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(f.sink->messages[0].contains(QLatin1String("'damaged.log.gz'")));
    if (c.everyLine) {
      EXPECT_EQ(lines, expected);
      continue;
    }
    // Whole lines only, the start of the log intact. Inflating may pass some damaged bytes
    // before it detects the damage, so only the lines well before it are compared.
    ASSERT_LE(lines.size(), expected.size());
    const size_t intact = expected.size() / 3;
    ASSERT_GE(lines.size(), intact);
    for (size_t i = 0; i < intact; ++i)
      ASSERT_EQ(lines[i], expected[i]) << i;
  }
}

TEST(LogReading, GzipMembersTrailingBytesAndPlainTextUnderAGzipName) {
  const QByteArray one = "one\ntwo\n", two = "three\nfour";
  using Lines = std::vector<std::string>;
  struct Case {
    const char *name;
    QByteArray bytes;
    Lines want;
  } cases[] = {
      {"two members", Gzip(one) + Gzip(two), {"one", "two", "three", "four"}},
      {"an empty member between", Gzip(one) + Gzip(QByteArray()) + Gzip(two), {"one", "two", "three", "four"}},
      {"zeros after the last member are ignored", Gzip(one) + QByteArray(100, '\0'), {"one", "two"}},
      {"plain text under a gzip name is read as it stands", one + two, {"one", "two", "three", "four"}},
      {"a single byte", "x", {"x"}},
      {"empty file", QByteArray(), {}},
  };
  TempDir dir;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    AnalyserFixture f;
    EXPECT_EQ(ReadDataLines(*f.analyser, dir.write(QStringLiteral("m.log.gz"), c.bytes)), c.want);
    EXPECT_TRUE(f.sink->messages.isEmpty()) << f.sink->messages.join(QLatin1Char('|')).toStdString();
  }
}

/// A member with every optional header field: extra data, a name, a comment and a header CRC.
QByteArray GzipWithHeaderFields(const QByteArray &data) {
  const QByteArray plain = Gzip(data);
  QByteArray header = plain.left(10);
  header[3] = char(0x02 | 0x04 | 0x08 | 0x10);          // FHCRC, FEXTRA, FNAME, FCOMMENT
  header += QByteArray("\x06\x00", 2) + "AB\x02\x00xy"; // one extra field of 2 bytes
  header += QByteArray("access.log", 11);               // with its terminating zero
  header += QByteArray("rotated\nnightly", 16);
  const uLong crc = crc32(0, reinterpret_cast<const Bytef *>(header.constData()), uInt(header.size()));
  header += char(crc & 0xff);
  header += char((crc >> 8) & 0xff);
  return header + plain.mid(10);
}

TEST(LogReading, GzipHeaderFieldsAndThousandsOfMembersAcrossEveryBoundary) {
  std::vector<std::string> expected;
  const QByteArray log = MakeLog(30000, "\n", expected);
  // One member per line: member ends fall at every offset of the compressed input buffers and
  // of the inflated chunks, and every member is checked and restarted on its own.
  QByteArray perLine;
  for (qsizetype at = 0; at < log.size();) {
    const qsizetype end = log.indexOf('\n', at) + 1;
    perLine += Gzip(log.mid(at, end - at));
    at = end;
  }
  ASSERT_GT(perLine.size(), 3 * 256 * 1024);
  const qsizetype half = log.size() / 2;
  struct Case {
    const char *name;
    QByteArray bytes;
  } cases[] = {
      {"a member per line", perLine},
      {"header with extra data, name, comment and header CRC", GzipWithHeaderFields(log)},
      {"two members with header fields", GzipWithHeaderFields(log.left(half)) + GzipWithHeaderFields(log.mid(half))},
  };
  TempDir dir;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    AnalyserFixture f;
    EXPECT_TRUE(ReadDataLines(*f.analyser, dir.write(QStringLiteral("m.log.gz"), c.bytes)) == expected);
    EXPECT_TRUE(f.sink->messages.isEmpty()) << f.sink->messages.join(QLatin1Char('|')).toStdString();
  }
}

/// The ids of this process's threads.
QSet<QString> ThreadIds() {
  const QStringList ids = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  return QSet<QString>(ids.begin(), ids.end());
}

/// Threads started since `before` was taken.
QSet<QString> NewThreads(const QSet<QString> &before) {
  return ThreadIds() - before;
}

/// Whether every thread started since `before` has ended. A joined thread can stay listed for a
/// moment while the kernel reaps it, and threads that were already there may end meanwhile, so
/// this waits on the new threads' own end instead of comparing counts.
bool NewThreadsEnd(const QSet<QString> &before) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!NewThreads(before).isEmpty()) {
    if (std::chrono::steady_clock::now() > deadline)
      return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

TEST(LogReading, TheReaderThreadEndsAndTheFileClosesWhereverReadingStops) {
  std::vector<std::string> unused;
  const QByteArray log = MakeLog(40000, "\n", unused); // many chunks: the ring fills and waits
  TempDir dir;
  const QString plain = dir.write(QStringLiteral("big.log"), log);
  const QString gz = dir.write(QStringLiteral("big.log.gz"), Gzip(log));
  const QString cut = dir.write(QStringLiteral("cut.log.gz"), Gzip(log).left(Gzip(log).size() / 2));
  const QSet<QString> threads = ThreadIds();
  const int descriptors = OpenDescriptorCount();
  struct Case {
    const char *name;
    QString path;
    int lines; // read before the reader goes; -1 to the end
  } cases[] = {
      {"plain, after the first line", plain, 1},
      {"gzip, after the first line", gz, 1},
      {"gzip, never read", gz, 0},
      {"gzip, read to the end", gz, -1},
      {"damaged gzip, read to the error", cut, -1},
      {"plain, in the middle", plain, 20000},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    {
      auto opened = QXLogReader::Open(
          c.path, c.path.endsWith(QLatin1String(".gz")) ? QXLogReader::Kind::Gzip : QXLogReader::Kind::Plain,
          QXWebAnalyser::kMaxLineLength);
      ASSERT_TRUE(opened.reader);
      QXLogReader::Line line;
      for (int i = 0; (c.lines < 0 || i < c.lines) && opened.reader->NextLine(line); ++i)
        continue;
      if (c.lines > 0) {
        EXPECT_FALSE(NewThreads(threads).isEmpty()); // reading ahead while the lines are split
      }
    }
    EXPECT_TRUE(NewThreadsEnd(threads));
    EXPECT_EQ(OpenDescriptorCount(), descriptors);
  }
}

/// Cancels the run at the first message, as a user would at a message box.
struct CancellingSink : RecordingSink {
  QXWebAnalyser *analyser = nullptr;
  void ShowMessage(const QString &text) override {
    RecordingSink::ShowMessage(text);
    analyser->CancelJob();
  }
};

TEST(LogReading, CancelEndsTheRunWithTheReaderThreadAndTheFile) {
  // The notice of a WebSTAR line in a gzip file comes halfway through, while the reader thread
  // reads ahead; the second file is never opened.
  std::vector<std::string> expected;
  QByteArray log = MakeLog(40000, "\n", expected);
  const qsizetype middle = log.indexOf('\n', log.size() / 2) + 1;
  log.insert(middle, "!!LOG_FORMAT date time\n");
  TempDir dir;
  auto sink = std::make_shared<CancellingSink>();
  auto a = QXWebAnalyser::Create();
  sink->analyser = a.get();
  a->SetMessageSink(sink);
  a->SetLogLineEnding(2);
  // A first run opens what the analyser keeps open for its life.
  a->AddLogfile(QXFileRef::Create(dir.write(QStringLiteral("small.log"), log.left(1000))));
  a->DoRun();
  a->GetLogFileList().clear();
  a->AddLogfile(QXFileRef::Create(dir.write(QStringLiteral("a.log.gz"), Gzip(log))));
  a->AddLogfile(QXFileRef::Create(dir.write(QStringLiteral("b.log"), log)));
  const QSet<QString> threads = ThreadIds();
  const int descriptors = OpenDescriptorCount();
  a->DoRun();
  EXPECT_EQ(sink->messages, QStringList{QStringLiteral("The selected format isn't supported right now.")});
  const double lines = a->GetTotalHits() + a->GetTotalSkippedHits();
  EXPECT_GT(lines, 0.4 * double(expected.size()));
  EXPECT_LT(lines, 0.6 * double(expected.size()));
  EXPECT_FALSE(a->myCurrentInStreamObject);
  EXPECT_TRUE(NewThreadsEnd(threads));
  EXPECT_EQ(OpenDescriptorCount(), descriptors);
}

TEST(LogReading, FormatGuessReportsNoReadErrorOfItsOwn) {
  std::vector<std::string> expected;
  const QByteArray gz = Gzip(MakeLog(5000, "\n", expected));
  TempDir dir;
  const QString path = dir.write(QStringLiteral("t.log.gz"), gz.left(gz.size() / 3));
  AnalyserFixture f;
  f.analyser->myLogFiles.push_back(QXFileRef::Create(path));
  f.analyser->SetLogLineEnding(2);
  f.analyser->ApplyLogLineEnding();
  // The first line's agent is empty (8 non-empty fields); most lines after it have 9.
  EXPECT_EQ(f.analyser->DoGuessLogFormat(QXFileRef::Create(path)), QXWebAnalyser::kFormatCommon);
  EXPECT_TRUE(f.sink->messages.isEmpty());
}

TEST(LogReading, OpenRefusesWhatIsNoRegularReadableFile) {
  TempDir dir;
  const QString fifo = dir.file(QStringLiteral("pipe.log"));
  ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
  QDir().mkpath(dir.file(QStringLiteral("Package.app")));
  const QString unreadable = dir.write(QStringLiteral("secret.log"), "x\n");
  ::chmod(unreadable.toLocal8Bit().constData(), 0);
  const bool root = ::geteuid() == 0;

  struct Case {
    const char *name;
    QString path;
    QString messageEnd;
  } cases[] = {
      {"fifo", fifo, QStringLiteral("pipe.log[' N]")},
      {"device", QStringLiteral("/dev/null"), QStringLiteral("null[' N]")},
      {"folder", dir.file(QStringLiteral("Package.app")),
       QStringLiteral("Packages are directories and can't be analyzed.")},
      {"unreadable", unreadable, QStringLiteral("login using another account.")},
  };
  const int descriptors = OpenDescriptorCount();
  for (const Case &c : cases) {
    if (root && std::string_view(c.name) == "unreadable")
      continue;
    SCOPED_TRACE(c.name);
    AnalyserFixture f;
    EXPECT_EQ(f.analyser->OpenLogFile(QXFileRef::Create(c.path)), 0.0); // must not block on the FIFO
    ASSERT_FALSE(f.sink->messages.isEmpty());
    EXPECT_TRUE(f.sink->messages.last().endsWith(c.messageEnd)) << f.sink->messages.last().toStdString();
    f.analyser->GetNextLogLine();
    EXPECT_TRUE(f.analyser->myAtEOF);
    f.analyser->CloseLogFile();
  }
  EXPECT_EQ(OpenDescriptorCount(), descriptors);
}

TEST(LogReading, FilesAreClosedOnEveryPath) {
  TempDir dir;
  std::vector<std::string> unused;
  const QByteArray log = MakeLog(3000, "\n", unused);
  const QString plain = dir.write(QStringLiteral("p.log"), log);
  const QString gz = dir.write(QStringLiteral("p.log.gz"), Gzip(log));
  const QString bad = dir.write(QStringLiteral("bad.log.gz"), Gzip(log).left(500));
  const int before = OpenDescriptorCount();
  {
    AnalyserFixture f;
    // The analyser's own name cache database stays open for its life.
    const int descriptors = OpenDescriptorCount();
    ReadDataLines(*f.analyser, plain);
    ReadDataLines(*f.analyser, bad);
    EXPECT_EQ(OpenDescriptorCount(), descriptors);
    // Open, read part, open the next one without closing; then drop the analyser while open.
    f.analyser->OpenLogFile(QXFileRef::Create(gz));
    f.analyser->GetNextLogLine();
    f.analyser->OpenLogFile(QXFileRef::Create(plain));
    f.analyser->GetNextLogLine();
    EXPECT_EQ(OpenDescriptorCount(), descriptors + 1);
  }
  EXPECT_EQ(OpenDescriptorCount(), before);
}

TEST(LogReading, SizesAndEmptyFiles) {
  TempDir dir;
  const QByteArray log = "a\nb\n";
  const QByteArray gz = Gzip(log);
  AnalyserFixture f;
  QXWebAnalyser &a = *f.analyser;
  EXPECT_EQ(a.OpenLogFile(QXFileRef::Create(dir.write(QStringLiteral("s.log"), log))), double(log.size()));
  EXPECT_EQ(a.myCurrentInStreamType, QXWebAnalyser::kStreamPlain);
  EXPECT_EQ(a.OpenLogFile(QXFileRef::Create(dir.write(QStringLiteral("s.log.gz"), gz))), 20.0 * double(gz.size()));
  EXPECT_EQ(a.myCurrentInStreamType, QXWebAnalyser::kStreamGzip);
  // Compressed contents under a plain name are read as bytes.
  EXPECT_EQ(a.OpenLogFile(QXFileRef::Create(dir.write(QStringLiteral("z.log"), gz))), double(gz.size()));
  EXPECT_EQ(a.myCurrentInStreamType, QXWebAnalyser::kStreamPlain);

  EXPECT_EQ(a.OpenLogFile(QXFileRef::Create(dir.write(QStringLiteral("empty.log"), QByteArray()))), 0.0);
  EXPECT_FALSE(a.myAtEOF);
  a.GetNextLogLine();
  EXPECT_TRUE(a.myAtEOF);
  EXPECT_EQ(a.myBufferedLinesIndex, -1);
  // Only comments, empty lines and a directive: the end at once, the directive taken.
  a.SetLogLineEnding(2);
  a.ApplyLogLineEnding();
  a.OpenLogFile(QXFileRef::Create(dir.write(QStringLiteral("c.log"), "#x\n\n#Fields: date time c-ip\n\n")));
  a.GetNextLogLine();
  EXPECT_TRUE(a.myAtEOF);
  ASSERT_EQ(a.myW3CFieldMap.size(), 26u);
  EXPECT_EQ(a.myW3CFieldMap[9], 2);
  a.CloseLogFile();
  EXPECT_TRUE(f.sink->messages.isEmpty());
}

TEST(LogReading, LineEndCodes) {
  struct Row {
    int code;
    std::string lineEnd;
  } rows[] = {{0, "\r"}, {1, "\r\n"}, {2, "\n"}, {3, "\n"}, {-1, "\n"}, {1000, "\n"}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.code);
    AnalyserFixture f;
    f.analyser->SetLogLineEnding(r.code);
    f.analyser->ApplyLogLineEnding();
    EXPECT_EQ(f.analyser->myCurrentLogLineEndString, r.lineEnd);
  }
}

TEST(LogReading, EscapedQuoteOrBracketBeforeASpaceIsProtected) {
  TempDir dir;
  const QByteArray log = "a \\\" b\n"
                         "a \\[ b \\] c\n"
                         "end \\\"\n"
                         "a \\\"x\n";
  AnalyserFixture f;
  const auto lines = ReadDataLines(*f.analyser, dir.write(QStringLiteral("e.log"), log));
  const std::vector<std::string> want = {"a \\\"%20b", "a \\[%20b \\]%20c", "end \\\"", "a \\\"x"};
  EXPECT_EQ(lines, want);
}

TEST(LogReading, WebStarNoticeOnlyInGzip) {
  TempDir dir;
  const QByteArray log = "!!LOG_FORMAT date time\nline\n";
  AnalyserFixture f;
  ReadDataLines(*f.analyser, dir.write(QStringLiteral("w.log"), log));
  EXPECT_TRUE(f.sink->messages.isEmpty());
  const auto lines = ReadDataLines(*f.analyser, dir.write(QStringLiteral("w.log.gz"), Gzip(log)));
  EXPECT_EQ(f.sink->messages, QStringList{QStringLiteral("The selected format isn't supported right now.")});
  EXPECT_EQ(lines.size(), 2u);
}

} // namespace
