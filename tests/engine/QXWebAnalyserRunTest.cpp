// The run around the counting: progress protocol, messages, cancel, visitors and name
// resolution, hostile lines, post-processing labels and the analyse_logs driver.
#include "tests/engine/AnalysisTestSupport.h"

#include "engine/QXResultPresenter.h"
#include "model/QXDNSResolver.h"
#include "tests/support/TestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

QByteArray Line(const char *host, const char *stamp, const char *url, const char *agent = "A") {
  return QByteArray(host) + " - - [" + stamp + " +0200] \"GET " + url + " HTTP/1.1\" 200 10 \"-\" \"" + agent + "\"\n";
}

// Records how often the result is handed over and the hit total at that moment; hitsSeen starts at
// -1 so a hand-over that never happens cannot pass for a result of zero hits.
struct Presenter : QXResultPresenter {
  int shown = 0;
  double hitsSeen = -1;
  void ShowResults(QXWebAnalyser &a) override {
    ++shown;
    hitsSeen = a.GetTotalHits();
  }
};

} // namespace

TEST(AnalysisRun, EmptyProjectShowsMessageAndHandsOverAnEmptyResult) {
  auto sink = std::make_shared<RecordingSink>();
  auto a = NewAnalyser(sink);
  auto progress = std::make_shared<RecordingProgress>();
  auto presenter = std::make_shared<Presenter>();
  // The progress object goes in as the second argument with no window, so every progress call
  // lands in progress->calls as text.
  a->SetProgressWindow(nullptr, progress);
  a->SetResultPresenter(presenter);
  a->DoRun();
  // An empty file list still opens and closes the progress, and the presenter gets a fresh result
  // with zero hits instead of no result.
  EXPECT_EQ(sink->messages, QStringList{QStringLiteral("Please add at least one logfile to be analyzed.")});
  EXPECT_EQ(progress->calls, (QStringList{QStringLiteral("Show"), QStringLiteral("Close")}));
  EXPECT_EQ(presenter->shown, 1);
  EXPECT_EQ(presenter->hitsSeen, 0);
  ASSERT_TRUE(a->myAnalysisResult);
  EXPECT_EQ(a->GetTotalHits(), 0);
  EXPECT_EQ(Keys(a->GetMajorBrowsers()), 0);
}

TEST(AnalysisRun, ProgressProtocolAndFilesThatCannotBeRead) {
  TempDir dir;
  auto sink = std::make_shared<RecordingSink>();
  auto a = NewAnalyser(sink);
  auto progress = std::make_shared<RecordingProgress>();
  a->SetProgressWindow(nullptr, progress);
  a->SetReportProperty(2000, true);
  AddLog(*a, dir, QStringLiteral("good.log"), Line("10.0.0.1", "12/May/2004:13:45:10", "/a.html"));
  AddLog(*a, dir, QStringLiteral("gone.log"), Line("10.0.0.1", "12/May/2004:13:45:10", "/a.html"));
  // Removing the file after adding it leaves gone.log in the list while nothing exists on disk, so
  // the run meets a listed file it cannot find.
  QFile::remove(dir.file(QStringLiteral("gone.log")));
  const QString fifo = dir.file(QStringLiteral("pipe.log"));
  // mkfifo makes a named pipe with owner read and write; it exists on disk but is no regular file.
  ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
  // The pipe goes into the list by path alone, so no content is written to it.
  a->GetLogFileList().push_back(QXFileRef::Create(fifo));
  a->DoRun();
  // Only good.log yields a line; the missing file and the pipe add nothing.
  EXPECT_EQ(a->GetTotalHits(), 1);
  // SetFileMax counts all three listed files, including the missing one, and SetMax takes the
  // file's size in bytes; the labels in brackets must match the analyser's text exactly.
  const QStringList expected = {
      QStringLiteral("Show"), QStringLiteral("SetFileMax 3"),
      // good.log
      QStringLiteral("SetMax %1").arg(QFileInfo(dir.file(QStringLiteral("good.log"))).size()),
      QStringLiteral("SetAnalyzer"), QStringLiteral("SetFileNameField good.log [Common]"),
      QStringLiteral("SetVisualState 1"), QStringLiteral("SetVisualState 0"), QStringLiteral("AdvanceFile"),
      // gone.log: passed over silently
      QStringLiteral("AdvanceFile"),
      // pipe.log: not a regular file, so it fails to open
      QStringLiteral("SetMax 0"), QStringLiteral("SetAnalyzer"), QStringLiteral("SetFileNameField pipe.log [Unkown]"),
      QStringLiteral("SetVisualState 1"), QStringLiteral("AdvanceFile"), QStringLiteral("Close")};
  // Joining the calls with '|' prints the whole recorded sequence when the comparison fails.
  EXPECT_EQ(progress->calls, expected) << progress->calls.join(QLatin1Char('|')).toStdString();
  ASSERT_FALSE(sink->messages.isEmpty());
  EXPECT_EQ(sink->messages.last(), QStringLiteral("Sorry, Plovar failed to open the logfile named pipe.log"));
  // The stream member is empty after the run, so no file is left open, the pipe included.
  EXPECT_FALSE(a->myCurrentInStreamObject); // every file is closed
}

TEST(AnalysisRun, CancelDuringTheFirstFileStillPostProcesses) {
  TempDir dir;
  auto sink = std::make_shared<RecordingSink>();
  auto a = NewAnalyser(sink);
  auto progress = std::make_shared<RecordingProgress>();
  a->SetProgressWindow(nullptr, progress);
  for (const char *name : {"a.log", "b.log", "c.log"})
    AddLog(*a, dir, QString::fromLatin1(name), Line("10.0.0.1", "12/May/2004:13:45:10", "/a.html"));
  // Cancel as soon as the first file is announced: no line of any file is counted.
  progress->onAnalyzer = [&] { a->CancelJob(); };
  auto presenter = std::make_shared<Presenter>();
  a->SetResultPresenter(presenter);
  a->DoRun();
  EXPECT_EQ(a->GetTotalHits(), 0);
  // All three files are still announced and advanced after the cancel, though none of their lines
  // is counted.
  EXPECT_EQ(progress->calls.count(QStringLiteral("AdvanceFile")), 3);
  EXPECT_EQ(progress->calls.count(QStringLiteral("SetAnalyzer")), 3);
  EXPECT_EQ(presenter->shown, 1);
  // A non-null browser dictionary shows that post-processing ran even after the cancel.
  EXPECT_TRUE(a->GetMajorBrowsers()); // post-processed
  // The next run clears the flag.
  progress->onAnalyzer = nullptr;
  a->DoRun();
  // With the same three one-line files, the second run counts 3 hits, so the cancel from the
  // earlier run does not carry over.
  EXPECT_EQ(a->GetTotalHits(), 3);
}

TEST(AnalysisRun, SecondRunReplacesTheResult) {
  TempDir dir;
  auto sink = std::make_shared<RecordingSink>();
  auto a = NewAnalyser(sink);
  AddLog(*a, dir, QStringLiteral("a.log"), Line("10.0.0.1", "12/May/2004:13:45:10", "/a.html"));
  a->DoRun();
  // Holding the shared pointer keeps the first run's result alive for the checks after the second
  // run.
  const auto firstResult = a->myAnalysisResult;
  AddLog(*a, dir, QStringLiteral("b.log"), Line("10.0.0.1", "12/May/2004:13:45:10", "/b.html"));
  a->DoRun();
  EXPECT_NE(a->myAnalysisResult, firstResult);
  // The first result still holds its single access, so the second run built a new object instead
  // of adding to the old one.
  EXPECT_EQ(firstResult->myTotalAccess, 1);
  // The second run counts both listed files: one line each from a.log and b.log gives 2.
  EXPECT_EQ(a->GetTotalHits(), 2);
}

namespace {

/// A `host` stand-in that answers for a few addresses and records every call.
QString WriteHostTool(const TempDir &dir) {
  const QString path =
      dir.write(QStringLiteral("host"),
                "#!/bin/sh\n"
                "echo \"$@\" >> \"$(dirname \"$0\")/calls.txt\"\n"
                "case \"$1\" in\n"
                "66.249.66.1) echo \"1.66.249.66.in-addr.arpa domain name pointer "
                "crawl-66-249-66-1.googlebot.com.\" ;;\n"
                "10.0.0.1|10.0.0.4) echo \"x.in-addr.arpa domain name pointer www.example.org.\" ;;\n"
                "10.0.0.2) echo \"2.0.0.10.in-addr.arpa domain name pointer cache.dsl.example.proxy.\" ;;\n"
                "10.0.0.3) echo \"3.0.0.10.in-addr.arpa domain name pointer p5-dynamic.isp.example.\" ;;\n"
                "*) echo \"Host $1 not found: 3(NXDOMAIN)\"; exit 1 ;;\n"
                "esac\n");
  // Owner read, write and execute lets the resolver run the script directly.
  QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  return path;
}

const QByteArray kVisitorLog =
    Line("10.0.0.1", "12/May/2004:13:45:10", "/a.html") + Line("10.0.0.4", "12/May/2004:13:45:11", "/a.html") +
    Line("66.249.66.1", "12/May/2004:13:45:12", "/a.html") + Line("10.0.0.2", "12/May/2004:13:45:13", "/a.html") +
    Line("10.0.0.3", "12/May/2004:13:45:14", "/a.html") + Line("10.0.0.9", "12/May/2004:13:45:15", "/a.html") +
    Line("10.0.0.9", "12/May/2004:13:45:16", "/a.html") + Line("1.2.3.4;touch", "12/May/2004:13:45:17", "/a.html") +
    Line("$(touch${IFS}y)", "12/May/2004:13:45:18", "/a.html") + Line("-", "12/May/2004:13:45:19", "/a.html");

} // namespace

TEST(AnalysisRun, VisitorsWithoutResolution) {
  TempDir dir;
  auto sink = std::make_shared<RecordingSink>();
  auto a = NewAnalyser(sink);
  a->SetReportProperty(6, true);
  AddLog(*a, dir, QStringLiteral("access.log"), kVisitorLog);
  a->DoRun();
  // All ten lines are hits, whatever their host field holds.
  EXPECT_EQ(a->GetTotalHits(), 10);
  const auto visitors = a->GetVisitorsDict();
  // The ten lines have nine distinct host fields; leaving out "-" gives 8.
  EXPECT_EQ(Keys(visitors), 8); // "-" is no visitor
  EXPECT_EQ(Count(visitors, "10.0.0.9"), 2);
  EXPECT_EQ(Count(visitors, "66.249.66.1"), 1); // no crawler ending matches an address
  EXPECT_EQ(Keys(a->GetVisitorsCrawlerDict()), 0);
}

TEST(AnalysisRun, UnrecognisedFormatShowsOneBoxCountsNothingAndLeavesTheNotice) {
  // The format guess gives -1 for a file while the project lists no log files; the file itself
  // opens and has lines, so its first line reaches the extraction.
  TempDir dir;
  auto sink = std::make_shared<RecordingSink>();
  auto a = NewAnalyser(sink);
  a->ApplyLogLineEnding();
  auto progress = std::make_shared<RecordingProgress>();
  a->SetProgressWindow(nullptr, progress);
  a->SetReportProperty(2000, true);
  const QString path = dir.write(QStringLiteral("x.log"), Line("10.0.0.1", "12/May/2004:13:45:10", "/a.html") +
                                                              Line("10.0.0.1", "12/May/2004:13:45:10", "/b.html"));
  // The descriptor count taken before the call lets the last check show that the unrecognised file
  // was closed again.
  const int descriptors = OpenDescriptorCount();
  a->AnalyseOneFile(QXFileRef::Create(path));
  // One message for the file even though it has two lines.
  EXPECT_EQ(sink->messages, QStringList{QStringLiteral("Unkown logformat")});
  EXPECT_EQ(a->GetTotalHits(), 0);
  EXPECT_EQ(a->GetTotalSkippedHits(), 0);
  // No AdvanceFile or Close appears because only AnalyseOneFile runs here, and the visual state
  // stays at 1.
  EXPECT_EQ(progress->calls,
            (QStringList{QStringLiteral("SetMax %1").arg(QFileInfo(path).size()), QStringLiteral("SetAnalyzer"),
                         QStringLiteral("SetFileNameField x.log [Unkown]"), QStringLiteral("SetVisualState 1")}));
  EXPECT_EQ(OpenDescriptorCount(), descriptors);
}

TEST(AnalysisRun, ProgressKeepsComingWhileNamesAreLookedUp) {
  // Each lookup takes longer than the half second between progress reports.
  TempDir dir;
  // Each call sleeps 0.6 seconds and then answers not-found, so the two lookups take about 1.2
  // seconds together.
  const QString tool = dir.write(QStringLiteral("host"), "#!/bin/sh\nsleep 0.6\necho \"Host $1 not found\"\nexit 1\n");
  QFile::setPermissions(tool, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  // AdvanceTo is overridden to count calls, so advances are tallied here rather than recorded in
  // calls.
  struct Progress : RecordingProgress {
    int advances = 0;
    void AdvanceTo(double) override { ++advances; }
  };
  auto sink = std::make_shared<RecordingSink>();
  auto a = NewAnalyser(sink);
  // The resolver keeps its cache file in the temporary directory and runs the script given as the
  // tool.
  a->myDNSResolver = std::make_shared<QXDNSResolver>(dir.file(QStringLiteral("DNSCache.rsd")), tool);
  a->SetReportProperty(6, true);
  a->SetReportProperty(2000, true);
  auto progress = std::make_shared<Progress>();
  a->SetProgressWindow(nullptr, progress);
  AddLog(*a, dir, QStringLiteral("access.log"),
         Line("10.0.0.1", "12/May/2004:13:45:10", "/a.html") + Line("10.0.0.2", "12/May/2004:13:45:11", "/a.html"));
  a->DoRun();
  // An address the tool cannot name is counted under the address itself.
  EXPECT_EQ(Count(a->GetVisitorsDict(), "10.0.0.2"), 1);
  // At least one advance during the slow lookups shows progress kept coming while the names were
  // looked up.
  EXPECT_GE(progress->advances, 1);
}

TEST(AnalysisRun, VisitorsWithResolutionThroughTheHostTool) {
  TempDir dir;
  const QString tool = WriteHostTool(dir);
  auto sink = std::make_shared<RecordingSink>();
  auto a = NewAnalyser(sink);
  a->myDNSResolver = std::make_shared<QXDNSResolver>(dir.file(QStringLiteral("DNSCache.rsd")), tool);
  a->SetReportProperty(6, true);
  a->SetReportProperty(2000, true);
  // Location resolution is on here, which adds the location step whose effect shows in the
  // visual-state calls below.
  a->DoResolveLocations(true);
  auto progress = std::make_shared<RecordingProgress>();
  a->SetProgressWindow(nullptr, progress);
  AddLog(*a, dir, QStringLiteral("access.log"), kVisitorLog);
  a->DoRun();
  // The resolving notice goes up with the file, is cleared by the location step, and the file's
  // end clears it once more.
  EXPECT_EQ(progress->calls.filter(QStringLiteral("SetVisualState")),
            (QStringList{QStringLiteral("SetVisualState 1"), QStringLiteral("SetVisualState 0"),
                         QStringLiteral("SetVisualState 0")}));
  const auto visitors = a->GetVisitorsDict();
  EXPECT_EQ(Count(visitors, "www.example.org"), 2); // two addresses, one name: one visitor
  EXPECT_EQ(Count(visitors, "[PROXY servers]"), 1); // "proxy" wins over "dsl"
  EXPECT_EQ(Count(visitors, "[Cable/Modem/DSL]"), 1);
  EXPECT_EQ(Count(visitors, "10.0.0.9"), 2); // no name: the address itself
  EXPECT_EQ(Count(visitors, "1.2.3.4;touch"), 1);
  EXPECT_EQ(Count(visitors, "$(touch${IFS}y)"), 1);
  EXPECT_EQ(Keys(visitors), 6);
  EXPECT_EQ(Count(a->GetVisitorsCrawlerDict(), "GOOGLEBOT Crawler"), 1);
  EXPECT_EQ(Keys(a->GetVisitorsCrawlerDict()), 1);
  // Every visitor hit, crawlers included, adds to the empty location.
  EXPECT_EQ(InnerCount(a->GetLocationDict(), "", ""), 9);

  // The tool ran once per address, never for a text that is no address.
  QFile calls(dir.file(QStringLiteral("calls.txt")));
  ASSERT_TRUE(calls.open(QIODevice::ReadOnly));
  // trimmed() drops the final newline so the split yields no empty last entry.
  const QList<QByteArray> lines = calls.readAll().trimmed().split('\n');
  EXPECT_EQ(lines.size(), 6) << calls.fileName().toStdString();
  EXPECT_EQ(lines.count("10.0.0.9"), 1);
  // Checks that no file named y appears in the working directory, where the second shell text
  // would make one if a shell ran it.
  EXPECT_FALSE(QFile::exists(QDir::current().filePath(QStringLiteral("y"))));

  // A second run answers from the analyser's remembered names.
  QFile::remove(dir.file(QStringLiteral("calls.txt")));
  a->DoRun();
  EXPECT_EQ(Count(a->GetVisitorsDict(), "www.example.org"), 2);
  // calls.txt is not created again, so the script did not run during the second run.
  EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("calls.txt"))));
}

TEST(AnalysisRun, HostileLinesAreCountedOrSkippedWithoutHarm) {
  static const char kBinary[] = "\x00\xff\xfe binary \x01 junk\n";
  QByteArray log = Line("10.0.0.1", "12/May/2004:13:45:10", "/a.html");
  // The length sizeof minus one leaves out the literal's closing NUL, while the embedded zero byte
  // stays because the array is copied by length.
  log += QByteArray(kBinary, sizeof kBinary - 1);
  // A line of forty separate fields.
  for (int i = 0; i < 40; ++i)
    log += "f" + QByteArray::number(i) + ' ';
  log += "\n";
  // The quoted request never closes.
  log += "10.0.0.5 - - [12/May/2004:13:45:10 +0200] \"GET /open.html HTTP/1.1 200 5\n";
  // The time has no zone and no closing bracket.
  log += "10.0.0.6 - - [12/May/2004:13:45:10 \"GET /x.html HTTP/1.1\" 200 5\n";
  log += "10.0.0.7 - - [12/May/2004:13:45:10 +0200] \"GET /%zz%4 HTTP/1.1\" 200 5 \"%\" \"%2\"\n";
  // One line of 3 MiB with no spaces.
  log += QByteArray(3 * 1024 * 1024, 'a') + "\n";
  TempDir dir;
  auto sink = std::make_shared<RecordingSink>();
  auto a = NewAnalyser(sink);
  a->SetReportProperty(6, true);
  AddLog(*a, dir, QStringLiteral("hostile.log"), log);
  a->DoRun();
  // Every line is a hit of its own; none is lost and nothing breaks.
  EXPECT_EQ(a->GetTotalHits() + a->GetTotalSkippedHits(), 7);
  EXPECT_EQ(Count(a->GetVisitorsDict(), "10.0.0.1"), 1);
  EXPECT_EQ(Count(a->GetRequestedURLsDict(), "/a.html"), 1);
  // "%zz" is no escape and the short "%4" at the end neither: both are copied as they stand.
  EXPECT_EQ(Count(a->GetRequestedURLsDict(), "/%zz%4"), 1);
}

TEST(PostProcessing, TimeLabelsCoverEveryWeekdayHourAndYearEnd) {
  QByteArray log;
  // 2006-12-31 is a Sunday: seven days from there cover every weekday and cross the year.
  for (int d = 0; d < 7; ++d)
    for (int h = 0; h < 24; ++h) {
      // Hour 0 is written at 00:00:30 and every other hour at HH:59:59, so the lines sit near both
      // edges of the hour buckets.
      const QDateTime t(QDate(2006, 12, 31).addDays(d), QTime(h, h == 0 ? 0 : 59, h == 0 ? 30 : 59));
      // The time text has no zone because Line appends " +0200" itself.
      log += Line("10.0.0.1", t.toString(QStringLiteral("dd/MMM/yyyy:HH:mm:ss")).toLatin1().constData(), "/a.html");
    }
  TempDir dir;
  auto sink = std::make_shared<RecordingSink>();
  auto a = NewAnalyser(sink);
  AddLog(*a, dir, QStringLiteral("week.log"), log);
  a->DoRun();
  QXCountDictRef weekdays, months, hours, weeks;
  a->GetTSDicts(weekdays, months, hours, weeks);
  ASSERT_EQ(Keys(weekdays), 7);
  for (const char *day : {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"})
    EXPECT_EQ(Count(weekdays, day), 24) << day;
  ASSERT_EQ(Keys(hours), 24);
  EXPECT_EQ(Count(hours, "00:00 - 00:59"), 7);
  EXPECT_EQ(Count(hours, "07:00 - 07:59"), 7);
  EXPECT_EQ(Count(hours, "23:00 - 23:59"), 7);
  EXPECT_EQ(Count(months, "2006 - 12"), 24);
  // 1 to 6 January is six days of 24 lines each: 144.
  EXPECT_EQ(Count(months, "2007 - 01"), 6 * 24);
  // 31 December 2006 lies in week 53 of 2006; weeks of different years keep their own keys.
  EXPECT_EQ(Count(weeks, "2006 - 53"), 24);
  EXPECT_EQ(Count(weeks, "2007 - 01"), 6 * 24);
  // 24 + 144 = 168 = 7 × 24, so every line falls into one of the two months.
  EXPECT_EQ(Count(months, "2006 - 12") + Count(months, "2007 - 01"), 168);
}

TEST(AnalyseLogsDriver, PrintsTheResultAsJson) {
  const QString driver = TestFiles::AnalyseLogsDriver();
  // An empty path means the driver program was not found, and the test stops with that message.
  ASSERT_FALSE(driver.isEmpty()) << "analyse_logs not built";
  TempDir dir;
  const QString log = dir.write(QStringLiteral("access.log"),
                                Line("10.0.0.1", "12/May/2004:13:45:10", "/a.html", "Mozilla/5.0 (X11)") +
                                    Line("10.0.0.1", "12/May/2004:13:45:10", "/b%E9.html", "Mozilla/5.0 (Mac)") +
                                    Line("10.0.0.1", "12/May/2004:13:45:10", "/a.gif"));
  QProcess p;
  p.start(driver, {log});
  // The driver gets up to 30 seconds to finish before the test fails.
  ASSERT_TRUE(p.waitForFinished(30000));
  ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  const QJsonObject o = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
  // Two of the three lines are hits and the .gif line is skipped; bytes are 2 × 10 = 20.
  EXPECT_EQ(o[QStringLiteral("hits")].toDouble(), 2);
  EXPECT_EQ(o[QStringLiteral("bytes")].toDouble(), 20);
  EXPECT_EQ(o[QStringLiteral("skippedHits")].toDouble(), 1);
  EXPECT_EQ(o[QStringLiteral("first")].toString(), QStringLiteral("2004-05-12 13:45:10"));
  const QJsonObject dicts = o[QStringLiteral("dicts")].toObject();
  const QJsonObject urls = dicts[QStringLiteral("5")].toObject();
  // Two distinct URLs with two hits between them.
  EXPECT_EQ(urls[QStringLiteral("keys")].toInt(), 2);
  EXPECT_EQ(urls[QStringLiteral("total")].toInt(), 2);
  // Latin-1 bytes come out as UTF-8 text.
  EXPECT_EQ(urls[QStringLiteral("top")].toArray()[1].toArray()[0].toString(), QStringLiteral("/b\u00e9.html"));
  const QJsonObject major = dicts[QStringLiteral("major")].toObject();
  // Both Mozilla agents fall under one major key ending in a space, with count 2; the skipped .gif
  // line's agent "A" adds nothing.
  EXPECT_EQ(major[QStringLiteral("top")].toArray()[0].toArray()[0].toString(), QStringLiteral("Mozilla/5.0 "));
  EXPECT_EQ(major[QStringLiteral("top")].toArray()[0].toArray()[1].toInt(), 2);
  EXPECT_TRUE(dicts.contains(QStringLiteral("20")));
  EXPECT_TRUE(dicts.contains(QStringLiteral("14")));
}
