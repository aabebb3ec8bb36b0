// The analyse_logs driver with a project file: the run gets the settings the project window
// would hand over after opening that project.
#include "app/shared/QXDictionary.h"
#include "app/shared/QXFileRef.h"
#include "app/shared/XMLDictionary.h"
#include "tests/engine/AnalysisTestSupport.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestFiles.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

/// The driver's JSON for one log run with a project file; empty, with a failure, when the
/// driver is missing or does not end well.
QJsonObject RunDriver(const QString &project, const QString &log) {
  const QString driver = TestFiles::AnalyseLogsDriver();
  if (driver.isEmpty()) {
    ADD_FAILURE() << "analyse_logs not built";
    return {};
  }
  QProcess p;
  p.start(driver, {QStringLiteral("--project"), project, log});
  if (!p.waitForFinished(30000) || p.exitCode() != 0) {
    ADD_FAILURE() << "analyse_logs failed: " << p.readAllStandardError().toStdString();
    return {};
  }
  return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

} // namespace

TEST(AnalyseLogsDriver, ProjectSwitchesAndPeriodApplyThoughTheFileHoldsDecimalKeys) {
  TempDir dir;
  const QString log = dir.write(
      QStringLiteral("access.log"),
      QByteArray("10.0.0.1 - - [11/May/2004:13:45:10 +0200] \"GET /a.html HTTP/1.1\" 200 10 \"-\" \"Agent\"\n"
                 "10.0.0.2 - - [12/May/2004:13:45:10 +0200] \"GET /b.html HTTP/1.1\" 200 10 \"-\" \"Agent\"\n"
                 "10.0.0.3 - - [12/May/2004:14:45:10 +0200] \"GET /c.html HTTP/1.1\" 200 10 \"-\" \"Agent\"\n"));
  // A project file holds its ids as decimal texts: visitors on, browsers off, a period start.
  auto settings = QXDictionary::Create();
  for (const char *id : {"1", "2", "4", "5", "6", "7", "8", "2001", "2003"})
    settings->SetValue(QString::fromLatin1(id), true);
  for (const char *id : {"3", "2000"})
    settings->SetValue(QString::fromLatin1(id), false);
  settings->SetValue(QStringLiteral("4001"), QStringLiteral("5/12/2004"));
  settings->SetValue(QStringLiteral("4002"), QString());
  const QString project = dir.file(QStringLiteral("test.prp"));
  ASSERT_TRUE(XMLDictionary::SaveXML(settings, *QXFileRef::Create(project), true));

  const QJsonObject o = RunDriver(project, log);
  EXPECT_EQ(o[QStringLiteral("hits")].toDouble(), 2); // the hit of 11 May lies before the period
  const QJsonObject dicts = o[QStringLiteral("dicts")].toObject();
  EXPECT_EQ(dicts[QStringLiteral("13")].toObject()[QStringLiteral("total")].toDouble(), 2);
  EXPECT_EQ(dicts[QStringLiteral("1")].toObject()[QStringLiteral("keys")].toDouble(), 0);
  EXPECT_EQ(dicts[QStringLiteral("5")].toObject()[QStringLiteral("keys")].toDouble(), 2);
}

// A stored period text is a date only when it is digits and "/" alone: anything else leaves its
// side of the period open, however much of a date it starts with.
TEST(AnalyseLogsDriver, StoredPeriodTextsThatAreNoDatesLeaveTheirSideOpen) {
  TempDir dir;
  const QString log = dir.write(
      QStringLiteral("access.log"),
      QByteArray("10.0.0.1 - - [11/May/2004:13:45:10 +0200] \"GET /a.html HTTP/1.1\" 200 10 \"-\" \"Agent\"\n"
                 "10.0.0.2 - - [12/May/2004:13:45:10 +0200] \"GET /b.html HTTP/1.1\" 200 10 \"-\" \"Agent\"\n"
                 "10.0.0.3 - - [13/May/2004:14:45:10 +0200] \"GET /c.html HTTP/1.1\" 200 10 \"-\" \"Agent\"\n"));
  const struct {
    const char *start;
    const char *end;
    double hits;
  } rows[] = {
      {"5x/12/2004", "", 3},
      {" +5/12/2004", "", 3},
      {"+5/12/2004", "", 3},
      {"", "5/11x/2004", 3},
      {"5/12/2004", "5/12/2004 ", 2},
      // Leading zeros are digits.
      {"05/12/2004", "5/12/2004", 1},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(std::string("'") + row.start + "' to '" + row.end + "'");
    auto settings = QXDictionary::Create();
    settings->SetValue(QStringLiteral("4001"), QString::fromLatin1(row.start));
    settings->SetValue(QStringLiteral("4002"), QString::fromLatin1(row.end));
    const QString project = dir.file(QStringLiteral("period.prp"));
    ASSERT_TRUE(XMLDictionary::SaveXML(settings, *QXFileRef::Create(project), true));
    EXPECT_EQ(RunDriver(project, log)[QStringLiteral("hits")].toDouble(), row.hits);
  }
}

// A project the build before the text bound saved, with a description of 40,000 characters,
// opens in the driver, and its period and included server apply.
TEST(AnalyseLogsDriver, AProjectAnEarlierBuildSavedWithALongDescriptionRuns) {
  TempDir dir;
  const QString log = dir.write(
      QStringLiteral("access.log"),
      QByteArray("10.0.0.1 - - [15/Feb/2004:10:00:00 +0100] \"GET /a.html HTTP/1.1\" 200 10 www.shop.example "
                 "\"-\" \"Agent\"\n"
                 "10.0.0.2 - - [12/Mar/2004:10:00:00 +0100] \"GET /catalogue/x.html HTTP/1.1\" 200 10 "
                 "www.shop.example \"-\" \"Agent\"\n"
                 "10.0.0.3 - - [12/Apr/2004:10:00:00 +0200] \"GET /b.html HTTP/1.1\" 200 10 other.example \"-\" "
                 "\"Agent\"\n"
                 "10.0.0.4 - - [12/May/2004:10:00:00 +0200] \"GET /c.html HTTP/1.1\" 200 10 www.shop.example "
                 "\"http://www.shop.example/\" \"Agent\"\n"));
  const QJsonObject o = RunDriver(TestFiles::Data("earlier-build-long-description.prp"), log);
  EXPECT_EQ(o[QStringLiteral("hits")].toDouble(), 2); // March and May of the shop
  EXPECT_EQ(o[QStringLiteral("first")].toString(), QStringLiteral("2004-03-12 10:00:00"));
}

// A project whose declaration names an encoding that ICU reads without a standard name of its
// own runs as the same project in UTF-8 does.
TEST(AnalyseLogsDriver, AProjectInAnEncodingWithoutAStandardNameRuns) {
  TempDir dir;
  const QString log = dir.write(
      QStringLiteral("access.log"),
      QByteArray("10.0.0.1 - - [11/May/2004:13:45:10 +0200] \"GET /a.html HTTP/1.1\" 200 10 \"-\" \"Agent\"\n"
                 "10.0.0.2 - - [12/May/2004:13:45:10 +0200] \"GET /b.html HTTP/1.1\" 200 10 \"-\" \"Agent\"\n"));
  auto settings = QXDictionary::Create();
  settings->SetValue(QStringLiteral("1000"), QStringLiteral("Shop report"));
  settings->SetValue(QStringLiteral("4001"), QStringLiteral("5/12/2004"));
  const QString project = dir.file(QStringLiteral("test.prp"));
  ASSERT_TRUE(XMLDictionary::SaveXML(settings, *QXFileRef::Create(project), true));
  const QByteArray utf8 = TestFiles::Read(project);
  ASSERT_TRUE(utf8.contains("encoding=\"UTF-8\""));
  for (const char *encoding : {"TIS-620", "cp949", "EUC-TW"}) {
    SCOPED_TRACE(encoding);
    dir.write(QStringLiteral("test.prp"), QByteArray(utf8).replace("UTF-8", encoding));
    EXPECT_EQ(RunDriver(project, log)[QStringLiteral("hits")].toDouble(), 1);
  }
}
