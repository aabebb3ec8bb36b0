/*
 * Tests the logging helpers. QXLogger keeps parallel lists of time, section and message, which
 * GetAll hands out by pointer and later calls update in place. QXTracer renders its static trace
 * as a path, and QXProblemReport sends reports to a replaceable handler.
 */
#include "app/shared/QXLogger.h"
#include "app/shared/QXProblemReport.h"
#include "app/shared/QXTracer.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QRegularExpression>

TEST(QXLogger, EntriesAndSharedLists) {
  QXLogger logger;
  const QStringList *times = nullptr;
  const QStringList *sections = nullptr;
  const QStringList *messages = nullptr;
  logger.GetAll(times, sections, messages);
  ASSERT_TRUE(times && sections && messages);
  EXPECT_TRUE(times->isEmpty() && sections->isEmpty() && messages->isEmpty());

  // The window is widened by a second each way because the stored times carry whole seconds only.
  const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
  logger.AddEntry(QStringLiteral("first"));
  // With a single argument the entry gets a null section, which is why the section list starts
  // with an empty string.
  logger.AddEntry(QStringLiteral("FTP"), QStringLiteral("second"));
  const QDateTime after = QDateTime::currentDateTime().addSecs(1);

  // The lists handed out earlier see the new entries.
  ASSERT_EQ(messages->size(), 2);
  EXPECT_EQ(*messages, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
  EXPECT_EQ(*sections, (QStringList{QString(), QStringLiteral("FTP")}));
  ASSERT_EQ(times->size(), 2);
  const QRegularExpression sqlTime(QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$"));
  for (const QString &time : *times) {
    SCOPED_TRACE(time.toStdString());
    EXPECT_TRUE(sqlTime.match(time).hasMatch());
    const QDateTime parsed = QDateTime::fromString(time, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The lower bound is also cut to its whole second, so 10:00:04.700 becomes 10:00:04.000,
    // because the parsed time has no milliseconds.
    EXPECT_TRUE(parsed >= before.addMSecs(-before.time().msec()) && parsed <= after);
  }

  logger.CleanLog();
  EXPECT_TRUE(times->isEmpty() && sections->isEmpty() && messages->isEmpty());
  EXPECT_EQ(logger.Count(), 0);
}

TEST(QXTracer, GetTrace) {
  EXPECT_EQ(QXTracer::GetTrace(), QString());
  // myTrace is public static state. Each element becomes a slash followed by its number, so {3,
  // 15, -1} gives "/3/15/-1", and an empty trace gives a null string.
  QXTracer::myTrace = {3, 15, -1};
  EXPECT_EQ(QXTracer::GetTrace(), QStringLiteral("/3/15/-1"));
  QXTracer::myTrace.clear();
  EXPECT_EQ(QXTracer::GetTrace(), QString());
}

TEST(QXProblemReport, HandlerReceivesReportsAndCanBeRemoved) {
  QStringList seen;
  QXProblemReport::SetHandler([&](const QString &reason, const QString &explanation, const QString &location) {
    seen << reason << explanation << location;
  });
  // ReportLocation hands the handler the reason, then "Location " plus the location as the
  // explanation, then the location itself.
  QXProblemReport::ReportLocation(QStringLiteral("Reason"), QStringLiteral("XD/EX"));
  QXProblemReport::Report(QStringLiteral("Failed to init the system (PR)"), QString(), QString());
  QXProblemReport::SetHandler(nullptr);
  QXProblemReport::Report(QStringLiteral("to stderr"), QString(), QString());
  EXPECT_EQ(seen, (QStringList{QStringLiteral("Reason"), QStringLiteral("Location XD/EX"), QStringLiteral("XD/EX"),
                               QStringLiteral("Failed to init the system (PR)"), QString(), QString()}));
}
