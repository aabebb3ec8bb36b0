// A run as the application performs it, ending in its results window.
#include "tests/results/ResultWindowFixture.h"

#include "app/shared/QXFileRef.h"
#include "charts/QXChartingCanvas.h"
#include "charts/chartingPicture.h"
#include "engine/AnalysisRunner.h"
#include "engine/ProgressWindow.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitUntil.h"

#include <QApplication>
#include <QLabel>
#include <QStackedWidget>

namespace {

QByteArray Line(const char *host, const char *url, const char *referrer, const char *agent) {
  return QByteArray(host) + " - - [12/May/2004:13:45:10 +0200] \"GET " + url + " HTTP/1.1\" 200 1536 \"" + referrer +
         "\" \"" + agent + "\"\n";
}

} // namespace

TEST_F(ResultWindowTest, ARunOverASmallLogOpensItsResultsWindow) {
  TempDir dir;
  QByteArray log;
  log += Line("10.0.0.1", "/index.html", "-", "Mozilla/5.0 (X11; Linux x86_64)");
  log += Line("10.0.0.1", "/shop.php", "http://www.search.org/q?x", "Mozilla/5.0 (X11; Linux x86_64)");
  log += Line("10.0.0.2", "/index.html", "-", "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1)");
  auto a = QXWebAnalyser::Create();
  a->SetLogLineEnding(2);
  a->SetReportProperty(1000, QStringLiteral("Small"));
  a->GetLogFileList().push_back(QXFileRef::Create(dir.write(QStringLiteral("small.log"), log)));
  QPointer<ResultWindow> opened;
  bool finished = false;
  AnalysisRunner *runner = AnalysisRunner::Start(a, nullptr, new ProgressWindow, [&](const auto &analyser) {
    opened = ResultWindow::OpenForRun(analyser);
    windows.append(opened);
  });
  ASSERT_NE(runner, nullptr);
  QObject::connect(runner, &AnalysisRunner::finished, [&] { finished = true; });
  ASSERT_TRUE(WaitUntil([&] { return finished; }));
  ASSERT_TRUE(opened);
  ResultWindow *w = opened;
  EXPECT_FALSE(w->myCancelClose);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Results - Small"));
  EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("HitsField"))->text(), QStringLiteral("3"));
  EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("BytesField"))->text(), QStringLiteral("4.500 KByte"));
  EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("FirstLogdateField"))->text(),
            QStringLiteral("2004-05-12 13:45:10 - 2004-05-12 13:45:10"));
  auto *tree = w->findChild<QTreeWidget *>(QStringLiteral("ReportListBox"));
  QStringList roots;
  for (int i = 0; i < tree->topLevelItemCount(); ++i)
    roots << tree->topLevelItem(i)->text(0);
  EXPECT_EQ(roots, ResultFixture::Strings({"General", "Click streams", "Search engines", "Pages", "Browsers",
                                           "Referrers", "Time", "Special"}));
  EXPECT_EQ(tree->currentItem()->text(0), QStringLiteral("General"));
  Select(w, QStringLiteral("Pages/PHP"));
  ASSERT_NE(w->myCurrentPartialResultDict, nullptr);
  EXPECT_EQ(w->myCurrentPartialResultDict->Count(), 1);
  EXPECT_EQ(w->myCurrentPartialResultDict->KeyText(0), QStringLiteral("/shop.php"));
  // The first chart of the tree: all pages, highest count first.
  Select(w, QStringLiteral("Pages/All pages"));
  const chartingPicture &chart =
      *w->findChild<QXChartingCanvas *>(QStringLiteral("MainChartingCanvas"))->ChartingPicture();
  EXPECT_EQ(chart.title, QStringLiteral("Requested Pages : All Pages"));
  ASSERT_EQ(chart.Count(), 2);
  EXPECT_EQ(chart.Caption(0), QStringLiteral("/index.html"));
  EXPECT_EQ(chart.Value(0), 2);
  EXPECT_EQ(chart.Caption(1), QStringLiteral("/shop.php"));
}
