// The project window's run and the headless driver take a project's settings alike.
#include "tests/project/ProjectWindowTestSupport.h"

#include "app/shared/QXFileRef.h"
#include "engine/AnalysisRunner.h"
#include "engine/QXReportProperty.h"
#include "engine/QXRunSettings.h"
#include "model/QXAnalysisResult.h"
#include "model/QXCountDict.h"

using namespace projecttest;

namespace {

QByteArray Hit(const char *day, const char *referrer, const char *agent) {
  return QByteArray("10.0.0.1 - - [") + day + "/May/2004:13:45:10 +0200] \"GET /a.html HTTP/1.1\" 200 10 \"" +
         referrer + "\" \"" + agent + "\"\n";
}

// A project whose period, switches and referrer exclusions each change the counts.
QXFileRefRef SaveProject(const TempDir &dir, const QString &log) {
  // The saved project keeps 12 to 13 May, turns visitors on and browsers off, and excludes one
  // referrer, so each of these settings leaves a visible trace in the counts checked below.
  auto saved = QXWebAnalyser::Create();
  saved->SetReportProperty(QXReportProperty::kPeriodStart, QStringLiteral("5/12/2004"));
  saved->SetReportProperty(QXReportProperty::kPeriodEnd, QStringLiteral("5/13/2004"));
  saved->SetReportProperty(QXReportProperty::kVisitorsReport, true);
  saved->SetReportProperty(QXReportProperty::kBrowsersReport, false);
  saved->AddExReferer(QStringLiteral("Example.COM"));
  saved->AddLogfile(QXFileRef::Create(log));
  QXFileRefRef file = QXFileRef::Create(dir.file(QStringLiteral("project.prp")));
  // Yields nullptr when the save fails, which the caller turns into a failed assertion.
  return saved->SaveToFile(file) ? file : nullptr;
}

} // namespace

TEST_F(ProjectWindowTest, ARunCountsWhatTheHeadlessDriverCountsForTheSameProject) {
  TempDir dir;
  // Five hits on the 11th, 12th, 12th, 13th and 14th; only the three on the 12th and 13th lie
  // inside the saved period.
  const QString log = dir.write(QStringLiteral("access.log"),
                                Hit("11", "-", "A") + Hit("12", "http://www.example.com/a", "B") +
                                    Hit("12", "http://other.org/", "C") + Hit("13", "-", "A") + Hit("14", "-", "B"));
  const QXFileRefRef project = SaveProject(dir, log);
  ASSERT_TRUE(project);

  // The driver: the project loaded, its settings put in run form, line end LF, the log given.
  auto driver = QXWebAnalyser::Create();
  ASSERT_TRUE(driver->LoadFromFile(project));
  QXRunSettings::Apply(*driver);
  driver->SetLogLineEnding(QXWebAnalyser::kLineEndLF);
  // The log list read from the project is emptied and the log added again, the way the headless
  // driver is handed its input.
  driver->GetLogFileList().clear();
  driver->AddLogfile(QXFileRef::Create(log));
  driver->DoRun();

  ASSERT_TRUE(window->DoFileOpen(project));
  // The result held before the run; the wait below ends only once a different result exists and
  // the runner has stopped.
  const auto before = Analyser().myAnalysisResult;
  ASSERT_TRUE(Command("ProjectRunAnalysis"));
  ASSERT_TRUE(WaitUntil([&] {
    return Analyser().myAnalysisResult != before && !AnalysisRunner::IsRunning(window->myAnalyser.get());
  }));

  const QXAnalysisResult &ran = *Analyser().myAnalysisResult, &expected = *driver->myAnalysisResult;
  EXPECT_EQ(ran.myTotalAccess, 3); // 12 and 13 May
  EXPECT_EQ(ran.myTotalAccess, expected.myTotalAccess);
  EXPECT_EQ(ran.myTotalBytes, expected.myTotalBytes);
  // For each of these kinds, both runs must lack the dictionary alike, or hold one that agrees in
  // entry count and total.
  for (int kind : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 20}) {
    SCOPED_TRACE(kind);
    const QXCountDictRef got = ran.GetDict(kind), want = expected.GetDict(kind);
    ASSERT_EQ(bool(got), bool(want));
    if (!got)
      continue;
    EXPECT_EQ(got->Count(), want->Count());
    EXPECT_EQ(got->Total(), want->Total());
  }
  // Each setting showed in the counts.
  EXPECT_EQ(ran.GetDict(QXAnalysisResult::kBrowsers)->Count(), 0);
  EXPECT_EQ(ran.GetDict(QXAnalysisResult::kVisitors)->Count(), 1);
  // The mixed-case exclusion removes the example.com referrer, while the other.org hit is still
  // counted once.
  EXPECT_EQ(ran.GetDict(QXAnalysisResult::kReferrers)->CountOf("http://www.example.com/a"), 0);
  EXPECT_EQ(ran.GetDict(QXAnalysisResult::kReferrers)->CountOf("http://other.org/"), 1);
}
