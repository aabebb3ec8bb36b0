// A run as the application performs it, ending in its results window.
#include "tests/results/ResultWindowFixture.h"

#include "app/shared/QXBeep.h"
#include "app/shared/QXFileRef.h"
#include "charts/QXChartingCanvas.h"
#include "charts/chartingPicture.h"
#include "details/QXDetaiLView.h"
#include "details/QXWayPointCanvas.h"
#include "engine/AnalysisRunner.h"
#include "engine/ProgressWindow.h"
#include "platform/UrlOpener.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitUntil.h"

#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QStackedWidget>
#include <QTest>
#include <QUrl>

namespace {

// One access-log line in the combined layout: host, a fixed timestamp, a GET of url, status 200,
// 1536 bytes, then the quoted referrer and agent. A "-" referrer or agent passes through as given.
QByteArray Line(const char *host, const char *url, const char *referrer, const char *agent) {
  return QByteArray(host) + " - - [12/May/2004:13:45:10 +0200] \"GET " + url + " HTTP/1.1\" 200 1536 \"" + referrer +
         "\" \"" + agent + "\"\n";
}

} // namespace

// Runs a full analysis through AnalysisRunner over three lines written to a temporary file. It
// then checks the results window that its finish callback opened.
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
  // A QPointer reads as null if the window is destroyed in the meantime, and the check below
  // catches that.
  QPointer<ResultWindow> opened;
  bool finished = false;
  // The callback opens the results window for the finished analyser and appends it to the
  // fixture's windows.
  AnalysisRunner *runner = AnalysisRunner::Start(a, nullptr, new ProgressWindow, [&](const auto &finishedAnalyser) {
    opened = ResultWindow::OpenForRun(finishedAnalyser);
    windows.append(opened);
  });
  ASSERT_NE(runner, nullptr);
  // This is connected after Start returns, so the wait relies on finished being emitted later from
  // the event loop.
  QObject::connect(runner, &AnalysisRunner::finished, [&] { finished = true; });
  ASSERT_TRUE(WaitUntil([&] { return finished; }));
  ASSERT_TRUE(opened);
  ResultWindow *w = opened;
  EXPECT_FALSE(w->myCancelClose);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Results - Small"));
  EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("HitsField"))->text(), QStringLiteral("3"));
  // Three lines of 1536 bytes give 4608 bytes, and 4608 / 1024 = 4.5 KByte, shown with three
  // decimals.
  EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("BytesField"))->text(), QStringLiteral("4.500 KByte"));
  // All lines share one timestamp, so the first and last log dates are equal.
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
  // Of the two pages requested, only /shop.php is a PHP page.
  EXPECT_EQ(w->myCurrentPartialResultDict->KeyText(0), QStringLiteral("/shop.php"));
  // The first chart of the tree: all pages, highest count first.
  Select(w, QStringLiteral("Pages/All pages"));
  const chartingPicture &chart =
      *w->findChild<QXChartingCanvas *>(QStringLiteral("MainChartingCanvas"))->ChartingPicture();
  EXPECT_EQ(chart.title, QStringLiteral("Requested Pages : All Pages"));
  ASSERT_EQ(chart.Count(), 2);
  // /index.html was requested twice and /shop.php once, so /index.html comes first with value 2.
  EXPECT_EQ(chart.Caption(0), QStringLiteral("/index.html"));
  EXPECT_EQ(chart.Value(0), 2);
  EXPECT_EQ(chart.Caption(1), QStringLiteral("/shop.php"));
}

namespace {

// A run over one log on this thread, as a project's run performs it; then its results window.
class ResultOfLogTest : public ResultWindowTest {
protected:
  // Runs one log synchronously with DoRun on this thread and opens its results window. The log
  // list is cleared first, so a second run on the same analyser reads only its new log.
  ResultWindow *RunAndOpen(const std::shared_ptr<QXWebAnalyser> &a, const QByteArray &log) {
    a->SetLogLineEnding(2);
    a->GetLogFileList().clear();
    a->GetLogFileList().push_back(QXFileRef::Create(dir.write(QStringLiteral("run.log"), log)));
    a->DoRun();
    ResultWindow *w = ResultWindow::OpenForRun(a);
    windows.append(w);
    return w;
  }
  // Lists the item texts of the combo box with the given object name, in the box's own order.
  static QStringList Rows(ResultWindow *w, const char *popup) {
    auto *box = w->findChild<QComboBox *>(QLatin1String(popup));
    QStringList rows;
    for (int i = 0; i < box->count(); ++i)
      rows << box->itemText(i);
    return rows;
  }
  TempDir dir;
};

// A line with the site after the bytes and before the referrer: the ten-field layout.
QByteArray SiteLine(const char *url, const char *referrer, const char *site = "www.shop.com") {
  return QByteArray("10.0.0.1 - - [12/May/2004:13:45:10 +0200] \"GET ") + url + " HTTP/1.1\" 200 100 " + site + " \"" +
         referrer + "\" \"Mozilla/5.0 (X11)\"\n";
}

} // namespace

TEST_F(ResultOfLogTest, ACombinedLogWithoutSitesListsItsOwnPagesUnderMySites) {
  QByteArray log;
  log += Line("10.0.0.1", "/index.html", "https://www.google.com/search?q=bikes", "Mozilla/5.0 (X11)");
  log += Line("10.0.0.1", "/my%20page.html", "http://www.shop.example/index.html", "Mozilla/5.0 (X11)");
  log += Line("10.0.0.2", "/index.html", "-", "Mozilla/5.0 (X11)");
  ResultWindow *w = RunAndOpen(QXWebAnalyser::Create(), log);

  Select(w, QStringLiteral("Click streams/My sites"));
  ASSERT_EQ(Rows(w, "WayPointOwnDomainsPopup"), QStringList(QStringLiteral(" [unnamed site]")));
  w->findChild<QComboBox *>(QStringLiteral("WayPointOwnDomainsPopup"))->setCurrentIndex(0);
  // Every page is an exit page: no request of the log names one of them as its referrer.
  EXPECT_EQ(Rows(w, "WayPointPopup"), QStringList());
  // Each row ends with two counts: the first grows with requests of the page, the second with
  // requests naming it as referrer. Here each page was requested once and never named.
  EXPECT_EQ(Rows(w, "WayPointExitPopup"),
            (QStringList{QStringLiteral("http:///index.html [1/0]"), QStringLiteral("http:///my page.html [1/0]")}));
  auto *map = w->findChild<QXWayPointCanvas *>(QStringLiteral("WayPointCanvas"));
  ASSERT_TRUE(map->myWayPoint);
  EXPECT_EQ(map->myWayPoint->URL(), "http:///index.html");
  // The help label hides once a site's map is shown.
  EXPECT_FALSE(w->findChild<QLabel *>(QStringLiteral("HelpPathCanvas"))->isVisible());

  // The other hosts are the referring ones: no blank row.
  Select(w, QStringLiteral("Click streams/Others"));
  // Referring hosts that are not the log's own site appear under Others, each with a leading space
  // like every site row.
  EXPECT_EQ(Rows(w, "WayPointOwnDomainsPopup"),
            (QStringList{QStringLiteral(" www.google.com"), QStringLiteral(" www.shop.example")}));
}

// A site field of "-" puts pages under the unnamed site, just as a log with no site field does.
TEST_F(ResultOfLogTest, ASiteFieldHoldingADashNamesNoSite) {
  QByteArray log;
  log += SiteLine("/a.html", "http://www.b.org/", "-");
  log += SiteLine("/b.html", "http://www.b.org/", "-");
  auto a = QXWebAnalyser::Create();
  ResultWindow *w = RunAndOpen(a, log);
  EXPECT_TRUE(a->GetPathAnalyzer()->GetWayPoint("http:///a.html"));
  Select(w, QStringLiteral("Click streams/My sites"));
  ASSERT_EQ(Rows(w, "WayPointOwnDomainsPopup"), QStringList(QStringLiteral(" [unnamed site]")));
  w->findChild<QComboBox *>(QStringLiteral("WayPointOwnDomainsPopup"))->setCurrentIndex(0);
  EXPECT_EQ(Rows(w, "WayPointExitPopup"),
            (QStringList{QStringLiteral("http:///a.html [1/0]"), QStringLiteral("http:///b.html [1/0]")}));
  Select(w, QStringLiteral("Click streams/Others"));
  // The referrer's host is named by no hit's site, so it lands under Others.
  EXPECT_EQ(Rows(w, "WayPointOwnDomainsPopup"), QStringList(QStringLiteral(" www.b.org")));
}

// The page is requested as /my%20page.html and named as referrer with the same escape. Both decode
// to "my page.html", so the graph holds one node for it and counts one link each way with
// next.html.
TEST_F(ResultOfLogTest, AnEscapedPageIsOneNodeOnBothSidesOfItsLinks) {
  QByteArray log;
  log += SiteLine("/my%20page.html", "http://www.shop.com/");
  log += SiteLine("/next.html", "http://www.shop.com/my%20page.html");
  log += SiteLine("/my%20page.html", "http://www.shop.com/next.html");
  auto a = QXWebAnalyser::Create();
  ResultWindow *w = RunAndOpen(a, log);
  const auto graph = a->GetPathAnalyzer();
  EXPECT_EQ(graph->Count(), 3); // the home page, "my page" and "next"
  const auto page = graph->GetWayPoint("http://www.shop.com/my page.html");
  const auto next = graph->GetWayPoint("http://www.shop.com/next.html");
  ASSERT_TRUE(page && next);
  EXPECT_EQ(page->myToNodesCount.CountOf(next.get()), 1);
  EXPECT_EQ(next->myToNodesCount.CountOf(page.get()), 1);

  Select(w, QStringLiteral("Click streams/My sites"));
  ASSERT_EQ(Rows(w, "WayPointOwnDomainsPopup"), QStringList(QStringLiteral(" www.shop.com")));
  w->findChild<QComboBox *>(QStringLiteral("WayPointOwnDomainsPopup"))->setCurrentIndex(0);
  // In the graph's order: each hit makes its page's node before its referrer's.
  EXPECT_EQ(Rows(w, "WayPointPopup"), (QStringList{QStringLiteral("http://www.shop.com/my page.html [2/1]"),
                                                   QStringLiteral("http://www.shop.com/ [0/1]"),
                                                   QStringLiteral("http://www.shop.com/next.html [1/1]")}));
}

// The site fields name two IPv6 sites. The bracketed "[fe80::1]" joins the bare address, while
// "[::1]:8080", with its port, stays a site of its own.
TEST_F(ResultOfLogTest, IPv6SitesListTheirPagesUnderMySites) {
  QByteArray log;
  log += SiteLine("/x.html", "http://[fe80::1]/", "fe80::1");
  log += SiteLine("/y.html", "http://[fe80::1]/x.html", "fe80::1");
  log += SiteLine("/y.html", "http://[::1]:8080/", "[::1]:8080");
  // Brackets alone name the same site as the bare address.
  log += SiteLine("/", "http://www.google.com/search?q=x", "[fe80::1]");
  ResultWindow *w = RunAndOpen(QXWebAnalyser::Create(), log);

  Select(w, QStringLiteral("Click streams/My sites"));
  ASSERT_EQ(Rows(w, "WayPointOwnDomainsPopup"),
            (QStringList{QStringLiteral(" [::1]:8080"), QStringLiteral(" fe80::1")}));
  // Index 1 is fe80::1, which is listed after [::1]:8080.
  w->findChild<QComboBox *>(QStringLiteral("WayPointOwnDomainsPopup"))->setCurrentIndex(1);
  EXPECT_EQ(Rows(w, "WayPointPopup"),
            (QStringList{QStringLiteral("http://[fe80::1]/x.html [1/1]"), QStringLiteral("http://[fe80::1]/ [1/1]")}));
  // y.html was requested twice, but once under the other site, so under fe80::1 it shows one
  // request and no referral.
  EXPECT_EQ(Rows(w, "WayPointExitPopup"), QStringList(QStringLiteral("http://[fe80::1]/y.html [1/0]")));
  Select(w, QStringLiteral("Click streams/Others"));
  // The loopback referrer is an own site, so only the search host remains under Others.
  EXPECT_EQ(Rows(w, "WayPointOwnDomainsPopup"), QStringList(QStringLiteral(" www.google.com")));
}

// Runs one analyser twice with a different title, description, font and scale. It checks that the
// first run's results window and details window keep the first run's values.
TEST_F(ResultOfLogTest, ASecondRunLeavesTheFirstRunsWindowsAsTheyWere) {
  const QStringList fonts = QFontDatabase::families();
  auto a = QXWebAnalyser::Create();
  a->SetReportProperty(1000, QStringLiteral("First"));
  a->SetReportProperty(1001, QStringLiteral("The first run."));
  a->SetFontIndex(0);
  a->SetLogarithmicScaleValue(false);
  ResultWindow *first = RunAndOpen(a, Line("10.0.0.1", "/one.html", "-", "Mozilla/5.0 (X11)"));
  const QString firstFont = first->myFont;
  Select(first, QStringLiteral("Pages/All pages"));
  // Snapshot of the top-level widgets, used to tell the new details window apart from windows that
  // already exist.
  const QList<QWidget *> before = QApplication::topLevelWidgets();
  first->OpenDetailsView();
  QPointer<QXDetaiLView> details;
  for (QWidget *top : QApplication::topLevelWidgets())
    if (!before.contains(top) && qobject_cast<QXDetaiLView *>(top))
      details = static_cast<QXDetaiLView *>(top);
  ASSERT_TRUE(details);

  a->SetReportProperty(1000, QStringLiteral("Second"));
  a->SetReportProperty(1001, QStringLiteral("The second run."));
  // The last family index, so the two runs' fonts differ whenever the first and last family names
  // differ, as checked below.
  a->SetFontIndex(int32_t(fonts.size()) - 1);
  a->SetLogarithmicScaleValue(true);
  ResultWindow *second = RunAndOpen(a, Line("10.0.0.1", "/two.html", "-", "Mozilla/5.0 (X11)") +
                                           Line("10.0.0.2", "/three.html", "-", "-"));
  EXPECT_EQ(second->windowTitle(), QStringLiteral("Results - Second"));
  EXPECT_EQ(second->findChild<QLabel *>(QStringLiteral("HitsField"))->text(), QStringLiteral("2"));

  // The first results window: its title, description, totals, print font and reports.
  EXPECT_EQ(first->windowTitle(), QStringLiteral("Results - First"));
  EXPECT_EQ(first->findChild<QLabel *>(QStringLiteral("TitleField"))->text(), QStringLiteral("First"));
  EXPECT_EQ(first->findChild<QLabel *>(QStringLiteral("DescriptionField"))->text(), QStringLiteral("The first run."));
  EXPECT_EQ(first->findChild<QLabel *>(QStringLiteral("HitsField"))->text(), QStringLiteral("1"));
  EXPECT_EQ(first->myFont, ResultWindow::FontNameForIndex(0));
  EXPECT_EQ(first->myFont, firstFont);
  if (fonts.size() > 1 && fonts.first() != fonts.last()) {
    EXPECT_NE(second->myFont, first->myFont);
  }
  // Selecting another report and coming back makes the window read its dictionary again, which
  // must still be the first run's single page.
  Select(first, QStringLiteral("Time/Days"));
  Select(first, QStringLiteral("Pages/All pages"));
  ASSERT_EQ(first->myCurrentPartialResultDict->Count(), 1);
  EXPECT_EQ(first->myCurrentPartialResultDict->KeyText(0), QStringLiteral("/one.html"));

  // Its details window: the first run's title and linear bars.
  ASSERT_TRUE(details);
  EXPECT_EQ(details->windowTitle(), QStringLiteral("Details - First"));
  EXPECT_FALSE(details->myAnalysisResult->myRunSettings.logarithmicScale);
  EXPECT_EQ(details->myAnalysisResult, first->myAnalysisResult);
  // A details window opened from it now is the first run's as well.
  first->OpenDetailsView();
  for (QWidget *top : QApplication::topLevelWidgets())
    if (auto *later = qobject_cast<QXDetaiLView *>(top); later && later != details && !before.contains(top)) {
      EXPECT_EQ(later->windowTitle(), QStringLiteral("Details - First"));
      EXPECT_FALSE(later->myAnalysisResult->myRunSettings.logarithmicScale);
      delete later;
    }
  // If the window is already gone, data() is null and the delete does nothing.
  delete details.data();
}

// Feeds referrers without a usable web host and checks that none of them becomes a site or a page.
// It also checks that each listed site fills a page list, and how the map answers clicks for
// unnamed and named sites.
TEST_F(ResultOfLogTest, ReferrersThatNameNoWebSiteOrNoHostAreNoSitesAndNoPages) {
  QByteArray log;
  // Six referrers that lack a usable host: app and bare package names, script and mail schemes,
  // and http(s) addresses with no host.
  for (const char *referrer : {"android-app://com.google.android.gm", "com.google.android.gm", "javascript:alert(1)",
                               "mailto:someone@example.org", "https://", "http:///no-host.html"})
    log += SiteLine("/index.html", referrer);
  log += SiteLine("/b.html", "http://www.shop.com/index.html");
  log += SiteLine("/index.html", "http://www.friend.org/links.html");
  // Hits without a site: the unnamed site's pages, one reached from a host-less referrer.
  log += SiteLine("/about.html", "http://www.friend.org/links.html", "-");
  log += SiteLine("/contact.html", "https://", "-");
  auto a = QXWebAnalyser::Create();
  ResultWindow *w = RunAndOpen(a, log);
  std::vector<QUrl> opened;
  // Captures the addresses the window asks to open instead of opening them. The handler is cleared
  // at the end so later tests get the default.
  UrlOpener::setHandler([&](const QUrl &url) { opened.push_back(url); });
  auto *sites = w->findChild<QComboBox *>(QStringLiteral("WayPointOwnDomainsPopup"));
  auto *pages = w->findChild<QComboBox *>(QStringLiteral("WayPointPopup"));
  auto *exits = w->findChild<QComboBox *>(QStringLiteral("WayPointExitPopup"));
  auto *map = w->findChild<QXWayPointCanvas *>(QStringLiteral("WayPointCanvas"));
  auto *panel = w->findChild<QStackedWidget *>(QStringLiteral("MainPagePanel"));

  // Every listed site, chosen, fills a page list; no page is a host-less referrer.
  auto checkEverySite = [&] {
    for (int i = 0; i < sites->count(); ++i) {
      SCOPED_TRACE(sites->itemText(i).toStdString());
      sites->setCurrentIndex(i);
      const QStringList listed = Rows(w, "WayPointPopup") + Rows(w, "WayPointExitPopup");
      EXPECT_FALSE(listed.isEmpty());
      EXPECT_TRUE(pages->isEnabled() || exits->isEnabled());
      for (const QString &row : listed) {
        EXPECT_FALSE(row.startsWith(QLatin1String("https:// [")) || row.startsWith(QLatin1String("http:///no-host")))
            << row.toStdString();
      }
      EXPECT_TRUE(map->myWayPoint);
    }
  };
  Select(w, QStringLiteral("Click streams/My sites"));
  EXPECT_EQ(panel->currentIndex(), 1);
  EXPECT_EQ(Rows(w, "WayPointOwnDomainsPopup"),
            (QStringList{QStringLiteral(" [unnamed site]"), QStringLiteral(" www.shop.com")}));
  checkEverySite();
  Select(w, QStringLiteral("Click streams/Others"));
  EXPECT_EQ(Rows(w, "WayPointOwnDomainsPopup"), QStringList(QStringLiteral(" www.friend.org")));
  checkEverySite();

  // The unnamed site's pages: its first page's address cannot be opened, so its map offers
  // nothing and a click on the title beeps.
  Select(w, QStringLiteral("Click streams/My sites"));
  sites->setCurrentIndex(0);
  EXPECT_EQ(Rows(w, "WayPointPopup"), QStringList());
  EXPECT_EQ(Rows(w, "WayPointExitPopup"),
            (QStringList{QStringLiteral("http:///about.html [1/0]"), QStringLiteral("http:///contact.html [1/0]")}));
  ASSERT_TRUE(map->myWayPoint);
  // With no host, the tooltip is the bare address instead of an offer to open it.
  EXPECT_EQ(map->toolTip(), QStringLiteral("http:///about.html"));
  const int beeps = QXBeep::Count();
  // Clicks near the top middle of the map, where its title is.
  QTest::mouseClick(map, Qt::LeftButton, {}, QPoint(map->width() / 2, 10));
  EXPECT_EQ(QXBeep::Count(), beeps + 1);
  EXPECT_TRUE(opened.empty());

  // A named site's page is offered and opens.
  sites->setCurrentIndex(1);
  ASSERT_TRUE(map->myWayPoint);
  EXPECT_EQ(map->myWayPoint->URL(), "http://www.shop.com/index.html");
  EXPECT_EQ(map->toolTip(), QStringLiteral("Click once to open 'http://www.shop.com/index.html'"));
  QTest::mouseClick(map, Qt::LeftButton, {}, QPoint(map->width() / 2, 10));
  // The beep count is unchanged, and exactly one address opens.
  EXPECT_EQ(QXBeep::Count(), beeps + 1);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], QUrl(QStringLiteral("http://www.shop.com/index.html")));
  UrlOpener::setHandler({});
}
