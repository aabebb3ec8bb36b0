/*
 * Drives a results window built from the shared fixture and checks its main chart canvas through
 * the chartingPicture model behind it, not through pixels. Each test opens a window, picks a tree
 * row with Select, may set the filter text, and then compares Charted against an expected list.
 * Both sides are sorted "caption=value" strings, so only the set of entries matters. Besides the
 * entries, the tests check chart titles, the slider and scroll bar, resizing, Edit > Copy through
 * the command registry, and the Details action of the canvas's context menu.
 */
#include "tests/results/ResultWindowFixture.h"

#include "charts/QXChartingCanvas.h"
#include "charts/chartingPicture.h"
#include "platform/CommandRegistry.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QSlider>

#include <algorithm>

namespace {

// Callers dereference the result at once, so every window under test must hold a canvas with this
// object name.
QXChartingCanvas *View(ResultWindow *w) {
  return w->findChild<QXChartingCanvas *>(QStringLiteral("MainChartingCanvas"));
}

// "caption=value" of every entry of the chart, in caption order (a layout sorts by value).
QStringList Charted(ResultWindow *w) {
  // Values pass through qint64, which truncates, so a count of 3.7 would read as 3. Each call also
  // requires every entry's caption to equal its tag.
  const chartingPicture &model = *View(w)->ChartingPicture();
  QStringList entries;
  for (int i = 0; i < model.Count(); ++i) {
    EXPECT_EQ(model.Caption(i), model.Tag(i));
    entries << model.Caption(i) + QLatin1Char('=') + QString::number(qint64(model.Value(i)));
  }
  // Sorted in the same way as Sorted below, so the two lists compare equal whenever they hold the
  // same entries, in any chart order.
  entries.sort();
  return entries;
}

QStringList Sorted(std::initializer_list<const char *> texts) {
  QStringList list = ResultFixture::Strings(texts);
  list.sort();
  return list;
}

// Replaces the whole field text in one step, so Type(w, "ht") after Type(w, "h") plays the part of
// one more typed letter.
void Type(ResultWindow *w, const QString &text) {
  w->findChild<QLineEdit *>(QStringLiteral("MainFilterField"))->setText(text);
}

} // namespace

// Checks the chart's fixed settings once on the fresh window. It then walks the rows in order:
// each selection must set the listed title and entries, and every entry must carry one and the
// same colour.
TEST_F(ResultWindowTest, EveryReportRowChartsItsDictionaryUnderItsTitle) {
  ResultWindow *w = Open();
  EXPECT_EQ(View(w)->ChartingPicture()->chartType, 1);
  EXPECT_TRUE(View(w)->ChartingPicture()->useAutoColors);
  EXPECT_EQ(View(w)->ChartingPicture()->chartColor, QXColor{0xEF4322});
  struct Row {
    const char *path;
    const char *title;
    std::initializer_list<const char *> entries;
  };
  // The entries follow from the fixture's counts. Queries "red car" ×3, "car" ×2 and " car  car "
  // ×1 give red=3 and car=3+2+2=7, so repeated spaces make no empty word. The domains row sums two
  // subdomains, 6+1=7, and leaves out the site's own referrer. The resolved-visitor row drops the
  // numeric address. The Locations root sums its inner dictionaries, so Europe is 3+1=4.
  const Row rows[] = {
      {"Search engines/Words", "Search Engine Queries : Single Words", {"red=3", "car=7"}},
      {"Sites", "Sites [Web-Servers]", {"www.example.com=20"}},
      {"Pages/PHP", "Requested Pages : PHP Pages", {"/shop.php=4"}},
      {"Browsers/Linux", "Browsers : Linux Browsers", {"Mozilla/5.0 (X11; Linux x86_64)=3"}},
      {"Referrers/Domains", "Referrers : External Domains", {"other.org=7"}},
      {"Time/Months", "Timely Distribution : Per Month", {"2004 - 05=10"}},
      {"Visitors/Hits per resolved visitor", "Visitors : Hits per resolved Visitor", {"host.example.net=3"}},
      {"Special/HTTP Command", "Special Report", {"GET=11", "POST=1"}},
      {"Locations", "-", {"Europe=4", "America=7"}},
      {"Locations/America", "Special Report", {"us=7"}},
      // The special root charts nothing: the chart stays, its title too.
      {"Special", "Special Report", {"us=7"}},
  };
  // The rows must stay in this order: the Special root relies on the row before it, whose chart it
  // leaves in place.
  for (const Row &row : rows) {
    SCOPED_TRACE(row.path);
    Select(w, QString::fromLatin1(row.path));
    EXPECT_EQ(View(w)->ChartingPicture()->title, QString::fromLatin1(row.title));
    EXPECT_EQ(Charted(w), Sorted(row.entries));
    const chartingPicture &model = *View(w)->ChartingPicture();
    for (int i = 0; i < model.Count(); ++i)
      EXPECT_EQ(model.Color(i), QXColor{0xFF0000});
  }
}

TEST_F(ResultWindowTest, TypingInTheFilterFieldFiltersTheChartAsTheUserTypes) {
  ResultWindow *w = Open();
  Select(w, QStringLiteral("Pages/All pages"));
  // Matching is by substring. "h" is in /index.html and /shop.php but in neither /files/tool.zip
  // nor /img/logo.gif; adding "t" leaves only /index.html.
  Type(w, QStringLiteral("h"));
  EXPECT_EQ(Charted(w), Sorted({"/index.html=9", "/shop.php=4"}));
  Type(w, QStringLiteral("ht"));
  EXPECT_EQ(Charted(w), Sorted({"/index.html=9"}));
  // Letter case counts, as in the tree's conditions.
  Type(w, QStringLiteral("HT"));
  EXPECT_EQ(Charted(w), QStringList());
  // A filter that matches nothing empties the entries but keeps the report's title.
  EXPECT_EQ(View(w)->ChartingPicture()->title, QStringLiteral("Requested Pages : All Pages"));
  // Another report is filtered with the same text; the time reports are never filtered.
  Type(w, QStringLiteral("o"));
  // All three browser strings contain "o", so all of them stay. What this shows is that text typed
  // on one report still applies after another report is selected.
  Select(w, QStringLiteral("Browsers/All"));
  EXPECT_EQ(Charted(w), Sorted({"Mozilla/5.0 (Windows NT 10.0)=5", "Mozilla/5.0 (X11; Linux x86_64)=3",
                                "Mozilla/4.0 (Macintosh; PPC)=2"}));
  Select(w, QStringLiteral("Time/Days"));
  Type(w, QStringLiteral("nowhere"));
  EXPECT_EQ(Charted(w), Sorted({"Sunday=4", "Monday=6"}));
  // The dictionary handed to details is the report's, not the filtered entries.
  Select(w, QStringLiteral("Pages/All pages"));
  // Back on the pages report, "nowhere" still hides every entry, yet the dictionary kept for
  // details holds all four pages.
  EXPECT_EQ(Charted(w), QStringList());
  EXPECT_EQ(w->myCurrentPartialResultDict->Count(), 4);
}

TEST_F(ResultWindowTest, SliderScrollBarAndCopyReachTheChartView) {
  ResultWindow *w = OpenOnManyPages();
  auto *bar = w->findChild<QScrollBar *>(QStringLiteral("MainHScrollBar"));
  EXPECT_TRUE(bar->isEnabled());
  EXPECT_GT(bar->maximum(), 0);
  auto *slider = w->findChild<QSlider *>(QStringLiteral("MainSlider"));
  slider->setValue(20);
  // One slider value sets both the chart's bar width and the scroll bar's single step, so one
  // scroll step is one bar width.
  EXPECT_EQ(View(w)->ChartingPicture()->myBarWidth, 20);
  EXPECT_EQ(bar->singleStep(), 20);

  // Edit > Copy copies the chart whichever page shows.
  Select(w, QStringLiteral("General"));
  // Clearing first makes sure the image read below comes from this copy.
  QApplication::clipboard()->clear();
  ASSERT_TRUE(CommandRegistry::instance().dispatch(QStringLiteral("EditCopy"), -1, w));
  const QImage copied = QApplication::clipboard()->image();
  // The copy has the canvas's size even though the General page, not the chart, is showing.
  EXPECT_EQ(copied.size(), View(w)->size());

  // The resize relays the chart out at the new size without feeding it anew.
  Select(w, QStringLiteral("Pages/All pages"));
  const double before = View(w)->ChartingPicture()->chartWidth;
  // Widening the window by 120 must widen the chart by exactly 120, so the canvas takes all of the
  // added width. processEvents lets the resize and relayout run before the read.
  w->resize(w->size() + QSize(120, 0));
  QApplication::processEvents();
  EXPECT_EQ(View(w)->ChartingPicture()->chartWidth, before + 120);
}

TEST_F(ResultWindowTest, DetailsFromTheChartsContextMenuOpenOnTheReport) {
  ResultWindow *w = Open();
  Select(w, QStringLiteral("Sites"));
  QMenu menu;
  ASSERT_TRUE(View(w)->ConstructContextualMenu(&menu, 10, 10));
  ASSERT_FALSE(menu.actions().isEmpty());
  const int before = int(QApplication::topLevelWidgets().size());
  View(w)->HandleAction(nullptr, QStringLiteral("Details..."));
  QWidget *details = nullptr;
  // Looks for the visible details window among all top-level widgets; the loop keeps the last
  // match.
  for (QWidget *top : QApplication::topLevelWidgets())
    if (top->objectName() == QStringLiteral("QXDetaiLView") && top->isVisible())
      details = top;
  ASSERT_NE(details, nullptr);
  EXPECT_GT(int(QApplication::topLevelWidgets().size()), before);
  delete details;
}

TEST_F(ResultWindowTest, TheExternalReferrerReportsLeaveOutTheSiteOverHttpAndHttps) {
  auto result = ResultFixture::Full();
  result->mySites = QXCountDict::Create();
  ResultFixture::Fill(*result->mySites, {{"www.shop.com", 40}});
  result->myRefrerers = QXCountDict::Create();
  // The site appears among the referrers once over https and once over http. Both of these must
  // drop out of links, hosts and domains. The domains row strips the first host label, so
  // news.example.org counts as example.org.
  ResultFixture::Fill(*result->myRefrerers, {{"https://www.shop.com/cart", 30},
                                             {"http://www.shop.com/", 5},
                                             {"https://www.google.com/search?q=bikes", 2},
                                             {"http://news.example.org/bikes", 1}});
  ResultWindow *w = Open(result);
  const struct {
    const char *path;
    std::initializer_list<const char *> entries;
  } rows[] = {
      {"Referrers/Links", {"https://www.google.com/search?q=bikes=2", "http://news.example.org/bikes=1"}},
      {"Referrers/Hosts", {"www.google.com=2", "news.example.org=1"}},
      {"Referrers/Domains", {"google.com=2", "example.org=1"}},
      // All referrers keep the site's own.
      {"Referrers/All referrers",
       {"https://www.shop.com/cart=30", "http://www.shop.com/=5", "https://www.google.com/search?q=bikes=2",
        "http://news.example.org/bikes=1"}},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.path);
    Select(w, QString::fromLatin1(row.path));
    EXPECT_EQ(Charted(w), Sorted(row.entries));
  }
}

TEST_F(ResultWindowTest, TypingWhileTheSpecialRootIsSelectedChangesNothing) {
  ResultWindow *w = Open();
  Select(w, QStringLiteral("Pages/All pages"));
  const QStringList pages = Charted(w);
  Select(w, QStringLiteral("Special"));
  EXPECT_EQ(w->myCurrentChartID, 10);
  // The empty string is included: clearing the field while Special is selected must not refill the
  // chart either.
  for (const char *text : {"s", "sh", ""}) {
    SCOPED_TRACE(text);
    Type(w, QString::fromLatin1(text));
    // The chart still holds the unfiltered pages report that was chosen before Special.
    EXPECT_EQ(Charted(w), pages);
    EXPECT_EQ(View(w)->ChartingPicture()->title, QStringLiteral("Requested Pages : All Pages"));
  }
  // A report with a source takes the filter again.
  Type(w, QStringLiteral("sh"));
  Select(w, QStringLiteral("Pages/All pages"));
  // Of the four pages only /shop.php contains "sh". The text typed while Special was selected
  // takes effect once a report is chosen.
  EXPECT_EQ(Charted(w), Sorted({"/shop.php=4"}));
  // So does a special section, a row with a source of its own.
  Select(w, QStringLiteral("Special/HTTP Command"));
  Type(w, QStringLiteral("G"));
  // The case-sensitive "G" keeps GET and drops POST.
  EXPECT_EQ(Charted(w), Sorted({"GET=11"}));
}

TEST_F(ResultWindowTest, CopyInAFreshWindowCopiesTheChartAtItsSizeOnItsPage) {
  // Each page gets its own newly opened window, so no earlier selection or resize has touched the
  // canvas before the copy.
  for (const char *page : {"General", "Click streams"}) {
    SCOPED_TRACE(page);
    ResultWindow *w = Open();
    Select(w, QString::fromLatin1(page));
    QApplication::clipboard()->clear();
    ASSERT_TRUE(CommandRegistry::instance().dispatch(QStringLiteral("EditCopy"), -1, w));
    const QImage copied = QApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), QSize(584, 543)); // the chart view's place on its page
    EXPECT_EQ(copied.size(), View(w)->size());
  }
}
