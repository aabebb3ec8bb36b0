// The same log read plain, compressed, with CR LF and split across chunk boundaries must give
// the same hits.
#include "tests/engine/EngineTestSupport.h"

#include "engine/QXLogReader.h"
#include "model/QXCountDict.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// Summary of one run that the test compares case by case; the defaulted == compares every field,
// so a single hit or dictionary key more or less in any case fails it.
struct Outcome {
  double hits = 0, bytes = 0;
  int urlKeys = 0, siteKeys = 0, statusKeys = 0;
  double indexHits = 0;
  bool operator==(const Outcome &) const = default;
};

// Each call builds a fresh fixture, so no counts carry over from an earlier case; the sink's
// messages are copied out so the caller can check that this file raised none.
Outcome Analyse(const QString &path, int lineEnding, QStringList &messages) {
  AnalyserFixture f;
  f.analyser->SetLogLineEnding(lineEnding);
  f.analyser->AddLogfile(QXFileRef::Create(path));
  f.analyser->DoRun();
  messages = f.sink->messages;
  Outcome o;
  o.hits = f.analyser->GetTotalHits();
  o.bytes = f.analyser->GetTotalBytes();
  o.urlKeys = f.analyser->GetRequestedURLsDict()->Count();
  o.siteKeys = f.analyser->GetSiteDict()->Count();
  o.statusKeys = f.analyser->GetResultsDict()->Count();
  o.indexHits = f.analyser->GetRequestedURLsDict()->CountOf(std::string_view("/index.html"));
  return o;
}

// The five lines give 3 hits (2 for /index.html, 1 for a 404) once the empty and comment lines are
// skipped.
QByteArray Log(const QByteArray &lineEnd, qsizetype padTo) {
  const QByteArray lines[] = {
      "1.2.3.4 - - [12/May/2004:13:45:10 +0200] \"GET /index.html HTTP/1.1\" 200 1000 www.a.com \"-\" \"Moz\"",
      "",
      "# a comment",
      "5.6.7.8 - - [12/May/2004:13:46:10 +0200] \"GET /about.html HTTP/1.1\" 404 20 www.b.com \"http://x/\" \"Moz\"",
      "1.2.3.4 - - [13/May/2004:01:00:00 +0200] \"GET /index.html HTTP/1.1\" 200 1000 www.a.com \"-\" \"Moz\"",
  };
  // The padding line is "#", then padTo - 1 - lineEnd.size() bytes of 'p', then the line end, so
  // it takes exactly padTo bytes; with padTo = chunk - 40 the first data line starts 40 bytes
  // before the chunk ends and runs past it.
  QByteArray log;
  // One comment line of padTo bytes first: the next line straddles the boundary (with padTo =
  // chunk - 97 its CR LF pair is split by it).
  if (padTo > 0)
    log = "#" + QByteArray(padTo - 1 - lineEnd.size(), 'p') + lineEnd;
  for (const QByteArray &l : lines)
    log += l + lineEnd;
  return log;
}

TEST(LogReadingHits, SameHitsPlainGzipCrlfAndAcrossChunks) {
  TempDir dir;
  const qsizetype plainChunk = qsizetype(QXLogReader::kPlainChunkSize);
  const qsizetype gzipChunk = qsizetype(QXLogReader::kGzipChunkSize);
  // lineEnding is the analyser's code for the line end the file uses: 2 for LF, 1 for CR LF, 0 for
  // CR.
  struct Case {
    const char *name;
    QString file;
    QByteArray bytes;
    int lineEnding;
  } cases[] = {
      {"plain", QStringLiteral("a.log"), Log("\n", 0), 2},
      {"gzip", QStringLiteral("a.log.gz"), Gzip(Log("\n", 0)), 2},
      {"CR LF", QStringLiteral("b.log"), Log("\r\n", 0), 1},
      {"CR", QStringLiteral("c.log"), Log("\r", 0), 0},
      {"line across the plain chunk", QStringLiteral("d.log"), Log("\n", plainChunk - 40), 2},
      {"CR LF split by the plain chunk", QStringLiteral("e.log"), Log("\r\n", plainChunk - 97), 1},
      {"line across the gzip chunk", QStringLiteral("f.log.gz"), Gzip(Log("\n", gzipChunk - 40)), 2},
      {"gzip CR LF split by its chunk", QStringLiteral("g.log.gz"), Gzip(Log("\r\n", gzipChunk - 97)), 1},
  };
  QStringList messages;
  // The baseline is a plain LF log with no padding; every case must match it.
  const Outcome want = Analyse(dir.write(QStringLiteral("base.log"), Log("\n", 0)), 2, messages);
  EXPECT_EQ(want.hits, 3);
  EXPECT_EQ(want.indexHits, 2);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // The case name, with its blanks turned into underscores, prefixes the file name, so each case
    // writes its own file: "CR LF" and "b.log" give "CR_LFb.log".
    EXPECT_EQ(
        Analyse(dir.write(QString::fromLatin1(c.name).replace(QLatin1Char(' '), QLatin1Char('_')) + c.file, c.bytes),
                c.lineEnding, messages),
        want);
    // Analyse overwrites messages on each call, so this checks only the current case.
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
  }
}

} // namespace
