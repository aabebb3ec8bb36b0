/*
 * Tests for the results window. Most tests open a window through the fixture, which installs fake
 * app services, gives a fresh analyser a result carrying the run's title and description, and
 * opens the window the way a run does. Controls are then looked up by object name with the small
 * helpers below, and the tests check layout, initial texts, fonts, closing, stored geometry,
 * totals, report-list selection, details windows and click streams. State that the tests share is
 * the fake services store, which holds window geometry, and the analyser, whose result a test may
 * swap out. Reading the current chart or dictionary only means something after a row has been
 * selected.
 */
#include "tests/results/ResultWindowFixture.h"

#include "app/shared/QXBeep.h"
#include "details/QXDetaiLView.h"
#include "details/QXWayPointCanvas.h"
#include "platform/CommandRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSlider>
#include <QStackedWidget>
#include <QTest>

namespace {

// Sizes are compared on this inner form rather than on the window itself. The result is null when
// no child has that name.
QWidget *Form(ResultWindow *w) {
  return w->findChild<QWidget *>(QStringLiteral("ResultWindowForm"));
}

// Maps the control's origin into form coordinates, so a control nested inside the stacked page
// panel still gets a form-relative rectangle. A missing name yields an empty QRect, so the
// comparison with any expected rectangle fails.
QRect Placed(ResultWindow *w, const char *name) {
  auto *control = w->findChild<QWidget *>(QLatin1String(name));
  if (!control)
    return {};
  return QRect(control->mapTo(Form(w), QPoint(0, 0)), control->size());
}

// findChild searches the whole subtree and returns null when no child has the name or the child is
// of another type.
template <typename T> T *Control(ResultWindow *w, const char *name) {
  return w->findChild<T *>(QLatin1String(name));
}

// Returns "<missing>" instead of dereferencing null, so a missing label, or a control that is not
// a label, shows up as a failed text comparison instead of a crash.
QString Text(ResultWindow *w, const char *name) {
  auto *label = Control<QLabel>(w, name);
  return label ? label->text() : QStringLiteral("<missing>");
}

// Dereferences without a check, so MainPagePanel must exist.
int Page(ResultWindow *w) {
  return Control<QStackedWidget>(w, "MainPagePanel")->currentIndex();
}

// Details views are separate top-level windows, not children of the results window, so they are
// collected from the application's top-level widgets. Callers compare the list from before and
// after an action.
QList<QXDetaiLView *> DetailsWindows() {
  QList<QXDetaiLView *> list;
  for (QWidget *top : QApplication::topLevelWidgets())
    if (auto *details = qobject_cast<QXDetaiLView *>(top))
      list.append(details);
  return list;
}

} // namespace

TEST_F(ResultWindowTest, TheFormPlacesEveryControlAndFollowsItsEdges) {
  ResultWindow *w = Open();
  ASSERT_EQ(Form(w)->size(), QSize(774, 585));
  // The four deltas are the full change for growth of 100 x 50; smaller growth scales them
  // proportionally.
  struct Row {
    const char *name;
    QRect rect;
    int dx, dy, dw, dh; // change when the window grows by 100 x 50
  };
  const Row rows[] = {
      {"MainPagePanel", {190, 0, 584, 583}, 0, 0, 100, 50},
      {"MainFilterField", {437, 561, 333, 20}, 0, 50, 100, 0},
      {"MainSlider", {198, 563, 100, 16}, 0, 50, 0, 0},
      {"MainHScrollBar", {190, 543, 584, 16}, 0, 50, 100, 0},
      {"StaticText12", {371, 15, 156, 20}, 0, 0, 0, 0},
      {"StaticText25", {625, 20, 97, 20}, 0, 0, 0, 0},
      {"HitsField", {371, 47, 156, 25}, 0, 0, 0, 0},
      {"BytesField", {582, 52, 140, 20}, 0, 0, 0, 0},
      {"StaticText28", {196, 164, 120, 20}, 0, 0, 0, 0},
      {"FirstLogdateField", {328, 164, 327, 20}, 0, 0, 100, 0},
      {"SkippedHitsField", {371, 84, 156, 20}, 0, 0, 0, 0},
      {"SkippedBytesField", {582, 84, 140, 20}, 0, 0, 0, 0},
      {"StaticText35", {196, 50, 120, 20}, 0, 0, 0, 0},
      {"GrandTotalHitsField", {406, 129, 121, 25}, 0, 0, 0, 0},
      {"GrandTotalBytesField", {611, 130, 111, 22}, 0, 0, 0, 0},
      {"StaticText38", {196, 132, 120, 20}, 0, 0, 0, 0},
      {"StaticText39", {196, 84, 120, 20}, 0, 0, 0, 0},
      {"WayPointPopup", {262, 46, 230, 20}, 0, 0, 100, 0},
      {"StaticText21", {196, 15, 54, 20}, 0, 0, 0, 0},
      {"WayPointOwnDomainsPopup", {262, 14, 230, 20}, 0, 0, 100, 0},
      {"StaticText22", {196, 46, 54, 20}, 0, 0, 0, 0},
      {"StaticText23", {504, 45, 75, 20}, 100, 0, 0, 0},
      {"WayPointExitPopup", {591, 45, 170, 20}, 100, 0, 0, 0},
      {"PathUseRelativeCheckBox", {190, 555, 246, 20}, 0, 50, 0, 0},
      {"ReportListBox", {1, -1, 191, 418}, 0, 0, 0, 50},
      {"Separator1", {190, 116, 582, 4}, 0, 0, 100, 0},
      {"Separator2", {190, 196, 582, 4}, 0, 0, 100, 0},
      {"StaticText1", {196, 212, 120, 20}, 0, 0, 0, 0},
      {"StaticText2", {202, 263, 114, 20}, 0, 0, 0, 0},
      {"TitleField", {328, 216, 424, 38}, 0, 0, 100, 0},
      {"DescriptionField", {328, 266, 424, 299}, 0, 0, 100, 50},
      {"HelpPathCanvas", {225, 91, 516, 415}, 0, 0, 100, 50},
      {"WayPointCanvas", {190, 91, 583, 447}, 0, 0, 100, 50},
      {"MainChartingCanvas", {190, 0, 584, 543}, 0, 0, 100, 50},
      {"StaticText40", {393, 561, 44, 20}, 0, 50, 0, 0},
      {"Separator3", {190, 0, 3, 416}, 0, 0, 0, 50},
      {"Rectangle1", {0, 418, 191, 167}, 0, 50, 0, 0},
      {"HelpInfoBox", {6, 437, 178, 144}, 0, 50, 0, 0},
      {"Separator4", {190, -2, 2, 585}, 0, 0, 0, 50},
      {"Separator5", {0, 416, 191, 5}, 0, 50, 0, 0},
  };
  // Pages other than the one showing are laid out when shown.
  auto *panel = Control<QStackedWidget>(w, "MainPagePanel");
  // Scales each row's deltas by growX/100 and growY/50. For example, with check(100, 50)
  // MainFilterField {437, 561, 333, 20} with deltas 0, 50, 100, 0 is expected at {437, 611, 433,
  // 20}.
  const auto check = [&](int growX, int growY) {
    for (int page = 0; page < 3; ++page) {
      // Each page is made current and events are processed so that its controls are laid out
      // before their geometry is read.
      panel->setCurrentIndex(page);
      QApplication::processEvents();
      for (const Row &row : rows) {
        auto *control = Control<QWidget>(w, row.name);
        ASSERT_NE(control, nullptr) << row.name;
        // A control hidden on the current page is skipped, so each control is checked only on the
        // pages that show it.
        if (!control->isVisibleTo(w))
          continue;
        SCOPED_TRACE(row.name);
        const QRect expected(row.rect.x() + row.dx * growX / 100, row.rect.y() + row.dy * growY / 50,
                             row.rect.width() + row.dw * growX / 100, row.rect.height() + row.dh * growY / 50);
        EXPECT_EQ(Placed(w, row.name), expected);
      }
    }
  };
  check(0, 0);
  // Growing the window by 100 x 50 must grow the form by exactly the same amount, as the next
  // assertion shows.
  w->resize(w->size() + QSize(100, 50));
  QApplication::processEvents();
  ASSERT_EQ(Form(w)->size(), QSize(874, 635));
  check(100, 50);
  EXPECT_NE(w->findChild<QObject *>(QStringLiteral("theQXTargetedCMMenu")), nullptr);
  // The window cannot be made narrower than the form's default width of 774.
  EXPECT_EQ(w->minimumSize().width(), 774);
}

TEST_F(ResultWindowTest, ControlsStartWithTheirTextsRangesAndStates) {
  // Built directly, not through Open, so no result fills the controls and the designer placeholder
  // texts remain.
  ResultWindow w;
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Results"));
  for (const char *name : {"HitsField", "BytesField", "SkippedHitsField", "SkippedBytesField", "GrandTotalHitsField",
                           "GrandTotalBytesField", "FirstLogdateField"})
    EXPECT_EQ(Text(&w, name), QStringLiteral("-")) << name;
  EXPECT_EQ(Text(&w, "TitleField"), QStringLiteral("dfg"));
  EXPECT_EQ(Text(&w, "DescriptionField"), QStringLiteral("dfg"));
  EXPECT_EQ(Text(&w, "HelpInfoBox"), QStringLiteral("Select a list item to show help."));
  EXPECT_TRUE(Text(&w, "HelpPathCanvas").startsWith(QStringLiteral("\n\n\n\nNo page select.\n\n")));
  EXPECT_TRUE(Control<QLabel>(&w, "GrandTotalHitsField")->font().bold());
  EXPECT_TRUE(Control<QLabel>(&w, "HelpInfoBox")->font().italic());
  auto *slider = Control<QSlider>(&w, "MainSlider");
  // The slider runs from 20 to 100, starts at 50 and moves 10 per page step.
  EXPECT_EQ((std::vector<int>{slider->minimum(), slider->value(), slider->maximum(), slider->pageStep()}),
            (std::vector<int>{20, 50, 100, 10}));
  EXPECT_EQ(slider->toolTip(), QStringLiteral("Bar width chooser"));
  EXPECT_FALSE(Control<QComboBox>(&w, "WayPointPopup")->isEnabled());
  EXPECT_FALSE(Control<QComboBox>(&w, "WayPointExitPopup")->isEnabled());
  EXPECT_TRUE(Control<QComboBox>(&w, "WayPointOwnDomainsPopup")->isEnabled());
  EXPECT_EQ(Control<QCheckBox>(&w, "PathUseRelativeCheckBox")->text(), QStringLiteral("Use relative histogram sizing"));
  EXPECT_EQ(Control<QLineEdit>(&w, "MainFilterField")->toolTip(),
            QStringLiteral("Filter\n\nAdd a value to narrow down the listed results."));
  EXPECT_TRUE(
      Control<QLabel>(&w, "StaticText39")->toolTip().endsWith(QStringLiteral("excluded\n- the URL had been excluded")));
  // An unfilled window starts on page 0 with an empty report list.
  EXPECT_EQ(Page(&w), 0);
  EXPECT_EQ(w.findChild<QTreeWidget *>(QStringLiteral("ReportListBox"))->topLevelItemCount(), 0);
}

TEST_F(ResultWindowTest, TextsOfTheDefaultSizeTakeTheApplicationsSizeAndTheRestTheForms) {
  // An application font unlike the form's 12 pixels, so a text that lost its size shows.
  const QFont before = QApplication::font();
  QFont large = before;
  large.setPointSize(17);
  // The larger application font is in place only while the window is built and is restored before
  // any check.
  QApplication::setFont(large);
  ResultWindow w;
  QApplication::setFont(before);
  const struct {
    const char *name;
    bool defaultSize;
  } rows[] = {
      {"StaticText40", true}, {"HelpInfoBox", true},   {"StaticText39", false},
      {"HitsField", false},   {"StaticText21", false},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.name);
    const QFont font = Control<QLabel>(&w, row.name)->font();
    // A font sized in pixels reports a point size of -1, so the two kinds of label are checked
    // with different getters.
    if (row.defaultSize) {
      EXPECT_EQ(font.pointSize(), 17);
    } else {
      EXPECT_EQ(font.pixelSize(), 12);
    }
  }
}

TEST_F(ResultWindowTest, TheWindowRefusesToCloseUntilItIsFilled) {
  auto *unfilled = new ResultWindow;
  QPointer<ResultWindow> alive = unfilled;
  unfilled->show();
  // close() returns false because the close event is refused while myCancelClose is set.
  EXPECT_FALSE(unfilled->close());
  EXPECT_TRUE(unfilled->isVisible());
  unfilled->myCancelClose = false;
  EXPECT_TRUE(unfilled->close());
  // Runs the pending deferred deletions now, so the QPointer shows whether closing destroyed the
  // window.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(alive.isNull());

  // A window opened for a run has myCancelClose cleared and can close right away.
  ResultWindow *w = Open();
  EXPECT_FALSE(w->myCancelClose);
  QPointer<ResultWindow> filled = w;
  w->activateWindow();
  // The Ctrl+W key click reaches the window only after it is active, so the test waits for that
  // first.
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  QTest::keyClick(w, Qt::Key_W, Qt::ControlModifier);
  EXPECT_FALSE(w->isVisible());
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(filled.isNull());
}

TEST_F(ResultWindowTest, EveryResultsWindowOpensAtThePlaceAndSizeLeftLast) {
  // A stored size below the minimum is raised to it; a place with a zero coordinate is ignored.
  services.store.values.insert(QStringLiteral("WindowSizePrefix_ResultWindow"), QXValue(QStringLiteral("500,400")));
  // Open reads both stored values. The 500x400 size is raised so the form keeps its 774 x 585
  // default, and the 0,300 place is not used.
  services.store.values.insert(QStringLiteral("WindowPositionPrefix_ResultWindow"), QXValue(QStringLiteral("0,300")));
  ResultWindow *first = Open();
  EXPECT_EQ(Form(first)->size(), QSize(774, 585));
  EXPECT_NE(first->pos().y(), 300);
  first->move(120, 140);
  first->resize(first->size() + QSize(60, 40));
  QApplication::processEvents();
  // Called before the second window opens, so that window reads the first window's stored
  // geometry.
  QXTools::FlushWindowGeometry();
  ResultWindow *second = Open();
  EXPECT_EQ(second->size(), first->size());
  // The form is the default size plus the 60 x 40 growth applied to the first window: 774+60 by
  // 585+40.
  EXPECT_EQ(Form(second)->size(), QSize(834, 625));
  EXPECT_EQ(services.store.values.value(QStringLiteral("WindowPositionPrefix_ResultWindow")).ToText(),
            QStringLiteral("120,140"));
}

TEST_F(ResultWindowTest, TheTotalsPageAndTheTitlesShowTheRun) {
  // Hits are shown with a thousands separator. 5368709120 bytes is 5 x 1024^3 and appears as
  // "5.000 GByte". Skipped bytes of 0 appear as "n/a". The grand total of hits is 12000 + 5 =
  // 12005.
  auto result = ResultFixture::Full();
  result->myTotalAccess = 12000;
  result->myTotalBytes = 5368709120.0;
  result->myTotalSkippedAccess = 5;
  result->myTotalSkippedBytes = 0;
  result->myFirstLogEntryDate = QDateTime(QDate(2004, 5, 12), QTime(13, 45, 10));
  ResultWindow *w = Open(result, QStringLiteral("Shop"), QStringLiteral("All servers"));
  // The run title from Open appears both after "Results - " in the window title and in TitleField.
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Results - Shop"));
  EXPECT_EQ(Text(w, "HitsField"), QStringLiteral("12,000"));
  EXPECT_EQ(Text(w, "BytesField"), QStringLiteral("5.000 GByte"));
  EXPECT_EQ(Text(w, "SkippedHitsField"), QStringLiteral("5"));
  EXPECT_EQ(Text(w, "SkippedBytesField"), QStringLiteral("n/a"));
  EXPECT_EQ(Text(w, "GrandTotalHitsField"), QStringLiteral("12,005"));
  EXPECT_EQ(Text(w, "FirstLogdateField"), QStringLiteral("2004-05-12 13:45:10 - n/a"));
  EXPECT_EQ(Text(w, "TitleField"), QStringLiteral("Shop"));
  EXPECT_EQ(Text(w, "DescriptionField"), QStringLiteral("All servers"));
  EXPECT_EQ(Text(w, "HelpInfoBox"), QStringLiteral("General statistics of this report."));
  EXPECT_EQ(Page(w), 0);
  EXPECT_FALSE(w->myFont.isEmpty());
  // An index outside the installed fonts takes the application's font.
  EXPECT_EQ(ResultWindow::FontNameForIndex(-1), QApplication::font().family());
  // Both a negative index and a very large one fall back to the application font's family.
  EXPECT_EQ(ResultWindow::FontNameForIndex(1 << 30), QApplication::font().family());
}

TEST_F(ResultWindowTest, SelectingRowsShowsTheirHelpPageAndChart) {
  ResultWindow *w = Open();
  struct Row {
    const char *path;
    const char *help;
    int page;
    int32_t chartID;
  };
  // The rows show that page 0 holds general statistics, page 1 click streams and page 2 charts.
  // The rows are selected in this order, so the "Special" row follows "Locations".
  const Row rows[] = {
      {"Time/Weeks", "Popularity of years.", 2, 904},
      {"Click streams/Others", "Click-streams starting from external sites.", 1, 0},
      {"Pages", "Popularity of individual pages.", 2, 400},
      {"Special/HTTP Command", "No specifc help available.", 2, -2},
      {"Locations", "Not available yet.", 2, 8},
      // The special root charts nothing: the chart ID changes, the dictionary stays.
      {"Special", "Various special reports.", 2, 10},
      {"General", "General statistics of this report.", 0, 0},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.path);
    Select(w, QString::fromLatin1(row.path));
    EXPECT_EQ(Text(w, "HelpInfoBox"), QString::fromLatin1(row.help));
    EXPECT_EQ(Page(w), row.page);
    EXPECT_EQ(w->myCurrentChartID, row.chartID);
  }
  // Selecting a special report sets the current dictionary. Selecting the special root afterwards
  // keeps that same pointer.
  Select(w, QStringLiteral("Special/Sent Data"));
  const QXCountDictRef sent = w->myCurrentPartialResultDict;
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->CountOf("large"), 5);
  Select(w, QStringLiteral("Special"));
  EXPECT_EQ(w->myCurrentPartialResultDict, sent);
  Select(w, QStringLiteral("Locations"));
  // The Locations report uses a two-level dictionary.
  EXPECT_TRUE(w->myCurrentPartialResultDict->IsTwoLevel());
}

TEST_F(ResultWindowTest, FoldersOpenAndCloseAndAnEmptySelectionChangesNothing) {
  ResultWindow *w = Open();
  auto *tree = w->findChild<QTreeWidget *>(QStringLiteral("ReportListBox"));
  QTreeWidgetItem *time = Row(w, QStringLiteral("Time"));
  tree->setCurrentItem(time);
  // Each double click toggles Time. The first opens it with 4 children, the second closes it and
  // removes them, and the third opens it again with 4. Children therefore exist only while the
  // folder is open.
  for (int i = 0; i < 3; ++i) {
    w->ReportListBox_DoubleClick();
    EXPECT_EQ(time->isExpanded(), i != 1);
    EXPECT_EQ(time->childCount(), i != 1 ? 4 : 0);
  }
  Select(w, QStringLiteral("Time/Hours"));
  const QXCountDictRef hours = w->myCurrentPartialResultDict;
  // Collapsing Time removes the selected Hours row and leaves nothing selected. The window keeps
  // the chart, dictionary, help and page of the last real selection.
  time->setExpanded(false);
  EXPECT_TRUE(tree->selectedItems().isEmpty());
  EXPECT_EQ(w->myCurrentChartID, 903);
  EXPECT_EQ(w->myCurrentPartialResultDict, hours);
  EXPECT_EQ(Text(w, "HelpInfoBox"), QStringLiteral("Popularity of hours of day."));
  EXPECT_EQ(Page(w), 2);
}

TEST_F(ResultWindowTest, ALaterRunOfTheProjectLeavesAnOpenWindowAsItWas) {
  ResultWindow *w = Open();
  Select(w, QStringLiteral("Pages/All pages"));
  const QXCountDictRef pages = w->myCurrentPartialResultDict;
  // The project runs again: the analyser gets a new result with other sections.
  auto newer = QXAnalysisResult::Create();
  // The newer result has only an "Other" special section, but selecting then still finds the HTTP
  // command counts of the full result, so the window reads from the result it was opened with.
  ResultFixture::FillInner(*newer->mySpecialResultDict, "Other", {{"x", 1}});
  analyser->myAnalysisResult = newer;
  Select(w, QStringLiteral("Special/HTTP Command"));
  EXPECT_EQ(w->myCurrentPartialResultDict->CountOf("GET"), 11);
  Select(w, QStringLiteral("Pages/All pages"));
  // The pointer is the same as before the swap, so the window did not rebuild the dictionary from
  // the analyser.
  EXPECT_EQ(w->myCurrentPartialResultDict, pages);
}

TEST_F(ResultWindowTest, DetailsBeepWithoutAReportAndOpenOnTheCurrentDictionary) {
  ResultWindow *w = Open();
  const int beeps = QXBeep::Count();
  const int before = int(DetailsWindows().size());
  // The menu command reaches the hand-off.
  ASSERT_TRUE(CommandRegistry::instance().dispatch(QStringLiteral("ResultsDetails"), -1, w));
  EXPECT_EQ(QXBeep::Count(), beeps + 1);
  EXPECT_EQ(DetailsWindows().size(), before);

  struct Row {
    const char *path;
    const char *title;
  };
  const Row rows[] = {
      {"Pages/All pages", "Requested Pages [URLs]"},
      {"Search engines/Words", "Seach Engine Queries"},
      {"Browsers/Major only", "Browers [User-Agents] - Major Browsers only"},
      {"Special/Sent Data", ""},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.path);
    Select(w, QString::fromLatin1(row.path));
    const QList<QXDetaiLView *> old = DetailsWindows();
    // Two calls on the same selection open two separate windows, as the following count of new
    // windows confirms.
    w->OpenDetailsView();
    w->OpenDetailsView();
    QList<QXDetaiLView *> opened;
    for (QXDetaiLView *d : DetailsWindows())
      if (!old.contains(d))
        opened.append(d);
    ASSERT_EQ(opened.size(), 2);
    for (QXDetaiLView *d : opened) {
      // Each details window takes its heading from the selected report, shares the window's
      // current dictionary pointer and uses the run title after "Details - ".
      EXPECT_EQ(d->InfoField->text(), QString::fromLatin1(row.title));
      EXPECT_EQ(d->myResutsDict, w->myCurrentPartialResultDict);
      EXPECT_EQ(d->windowTitle(), QStringLiteral("Details - Shop"));
    }
  }
  // No further beep occurred, since every request above had a report selected.
  EXPECT_EQ(QXBeep::Count(), beeps + 1);
  // Another report leaves the open details windows on theirs; they outlive the results window.
  QXDetaiLView *last = DetailsWindows().last();
  // A later selection in the results window must leave this details window on its own dictionary.
  const std::shared_ptr<const QXCountDict> listed = last->myResutsDict;
  Select(w, QStringLiteral("Time/Days"));
  EXPECT_EQ(last->myResutsDict, listed);
  QPointer<QXDetaiLView> details = last;
  w->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // Details windows survive the results window's deletion.
  EXPECT_FALSE(details.isNull());
  // Details windows are not in the fixture's list, so the test deletes them itself.
  for (QXDetaiLView *d : DetailsWindows())
    delete d;
}

TEST_F(ResultWindowTest, ClickStreamsListSitesPagesAndExitPages) {
  auto result = QXAnalysisResult::Create();
  AddSmallGraph(*result);
  ResultWindow *w = Open(result);
  auto *sites = Control<QComboBox>(w, "WayPointOwnDomainsPopup");
  auto *pages = Control<QComboBox>(w, "WayPointPopup");
  auto *exits = Control<QComboBox>(w, "WayPointExitPopup");
  auto *map = Control<QXWayPointCanvas>(w, "WayPointCanvas");
  auto *help = Control<QLabel>(w, "HelpPathCanvas");
  // Collects every item text in order so a whole list can be compared at once.
  const auto rows = [](QComboBox *box) {
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
      texts << box->itemText(i);
    return texts;
  };

  Select(w, QStringLiteral("Click streams/My sites"));
  EXPECT_EQ(Page(w), 1);
  EXPECT_EQ(rows(sites), (QStringList{QStringLiteral(" www.a.com"), QStringLiteral(" www.b.com")}));
  EXPECT_EQ(sites->currentIndex(), -1);
  EXPECT_TRUE(help->isVisibleTo(w));

  // Choosing a site shows its first page at once.
  sites->setCurrentIndex(0);
  // The picture is no page; one.html leads on to the other site.
  EXPECT_EQ(rows(pages),
            (QStringList{QStringLiteral("http://www.a.com/ [1/2]"), QStringLiteral("http://www.a.com/one.html [1/1]"),
                         QStringLiteral("http://www.a.com/two.html [1/2]")}));
  EXPECT_EQ(rows(exits), QStringList(QStringLiteral("http://www.a.com/bye.html [1/0]")));
  EXPECT_TRUE(pages->isEnabled());
  EXPECT_TRUE(exits->isEnabled());
  EXPECT_EQ(pages->currentIndex(), 0);
  EXPECT_EQ(exits->currentIndex(), -1);
  ASSERT_NE(map->myWayPoint, nullptr);
  EXPECT_EQ(map->myWayPoint->URL(), "http://www.a.com/");
  EXPECT_FALSE(help->isVisibleTo(w));
  // A page chosen in one list clears the other list's selection.
  exits->setCurrentIndex(0);
  // Choosing an exit page clears the page list's selection and moves the map to that exit page.
  EXPECT_EQ(pages->currentIndex(), -1);
  EXPECT_EQ(map->myWayPoint->URL(), "http://www.a.com/bye.html");
  EXPECT_FALSE(help->isVisibleTo(w));

  // A site with exit pages only selects its first exit page.
  sites->setCurrentIndex(1);
  EXPECT_FALSE(pages->isEnabled());
  EXPECT_EQ(pages->count(), 0);
  EXPECT_TRUE(exits->isEnabled());
  EXPECT_EQ(rows(exits), QStringList(QStringLiteral("http://www.b.com/exit.html [1/0]")));
  EXPECT_EQ(map->myWayPoint->URL(), "http://www.b.com/exit.html");

  // Other hosts: the map empties, the page lists keep their rows without a selection.
  Select(w, QStringLiteral("Click streams/Others"));
  EXPECT_EQ(rows(sites), QStringList(QStringLiteral(" search.x.org")));
  EXPECT_EQ(map->myWayPoint, nullptr);
  EXPECT_EQ(exits->count(), 1);
  EXPECT_EQ(exits->currentIndex(), -1);
  EXPECT_TRUE(help->isVisibleTo(w));

  auto *relative = Control<QCheckBox>(w, "PathUseRelativeCheckBox");
  // The check box passes its state to the way-point canvas.
  relative->click();
  EXPECT_TRUE(map->myUseRelativeSizing);
}
