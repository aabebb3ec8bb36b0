// The settings a run reads, as the project window and the headless driver hand them over.
#include "engine/QXRunSettings.h"

#include "engine/QXReportProperty.h"
#include "tests/engine/AnalysisTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Builds one combined-format line on the given day of May 2004 with the given referrer. The
// address, request, status, size and agent are fixed, so the lines differ only in date and
// referrer.
QByteArray Hit(const char *day, const char *referrer) {
  return QByteArray("10.0.0.1 - - [") + day + "/May/2004:13:45:10 +0200] \"GET /a.html HTTP/1.1\" 200 10 \"" +
         referrer + "\" \"Agent\"\n";
}

// Holds four hits, on 11, 12, 12 and 13 May. Two have no referrer ("-"), one comes from the site
// the first test excludes and one from a site it keeps.
const QByteArray kLog = Hit("11", "-") + Hit("12", "http://www.example.com/a") + Hit("12", "http://other.org/") +
                        Hit("13", "-");

} // namespace

TEST(QXRunSettings, ALoadedProjectRunsWithItsPeriodSwitchesAndReferrerExclusions) {
  TempDir dir;
  auto sink = std::make_shared<RecordingSink>();
  // A project file holds the period as its texts only, and the referrers as the user typed them.
  auto saved = NewAnalyser(sink);
  saved->SetReportProperty(QXReportProperty::kPeriodStart, QStringLiteral("5/12/2004"));
  saved->SetReportProperty(QXReportProperty::kPeriodEnd, QString());
  saved->SetReportProperty(QXReportProperty::kPeriodPreset, QStringLiteral("3"));
  saved->SetReportProperty(QXReportProperty::kVisitorsReport, true);
  saved->SetReportProperty(QXReportProperty::kBrowsersReport, false);
  saved->AddExReferer(QStringLiteral("Example.COM"));
  QXFileRefRef project = QXFileRef::Create(dir.file(QStringLiteral("p.prp")));
  ASSERT_TRUE(saved->SaveToFile(project));

  auto a = NewAnalyser(sink);
  ASSERT_TRUE(a->LoadFromFile(project));
  // Apply turns the loaded texts into the settings the run reads. The checks show the preset read
  // back as "-1" and the excluded referrer lowered to "example.com".
  QXRunSettings::Apply(*a);
  EXPECT_EQ(a->GetReportProperty(QXReportProperty::kPeriodPreset), QStringLiteral("-1"));
  EXPECT_EQ(a->GetExReferers(), QStringList{QStringLiteral("example.com")});
  // Each switch row of the property table must come back with the same boolean the saved analyser
  // held.
  for (const QXReportProperty::Row &row : QXReportProperty::Table())
    if (row.form == QXReportProperty::Form::Switch) {
      SCOPED_TRACE(row.name);
      EXPECT_EQ(a->GetReportSwitch(row.id), saved->GetReportPropertyBoolean(row.id));
    }

  // Empties the log list before the test log is added, so the run reads that one file alone.
  a->GetLogFileList().clear();
  AddLog(*a, dir, QStringLiteral("access.log"), kLog);
  a->DoRun();
  EXPECT_EQ(a->GetTotalHits(), 3); // the hit of 11 May lies before the period
  const QXAnalysisResult &result = *a->myAnalysisResult;
  // The excluded site's hit leaves no referrer entry while the other site's does. Browsers are
  // switched off, so they hold no keys; visitors are on and hold one key for the single client
  // address.
  EXPECT_EQ(Count(result.GetDict(QXAnalysisResult::kReferrers), "http://other.org/"), 1);
  EXPECT_EQ(Count(result.GetDict(QXAnalysisResult::kReferrers), "http://www.example.com/a"), 0);
  EXPECT_EQ(Keys(result.GetDict(QXAnalysisResult::kBrowsers)), 0);
  EXPECT_EQ(Keys(result.GetDict(QXAnalysisResult::kVisitors)), 1);
  EXPECT_TRUE(sink->messages.isEmpty()) << sink->messages.join(QLatin1Char('|')).toStdString();
}

TEST(QXRunSettings, AnEmptyPeriodTextOpensThatSide) {
  TempDir dir;
  auto sink = std::make_shared<RecordingSink>();
  auto a = NewAnalyser(sink);
  a->SetRestrictStartDate(QStringLiteral("5/12/2004"));
  a->SetRestrictEndDate(QStringLiteral("5/12/2004"));
  // Setting an empty start text after the dates, then applying it, removes the start that
  // SetRestrictStartDate gave, while the end date still holds.
  a->SetReportProperty(QXReportProperty::kPeriodStart, QString());
  QXRunSettings::Apply(*a);
  AddLog(*a, dir, QStringLiteral("access.log"), kLog);
  a->DoRun();
  EXPECT_EQ(a->GetTotalHits(), 3); // 11 and 12 May; the end still holds
}
