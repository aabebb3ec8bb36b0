/*
 * Tests the details window as a whole: its fixed layout and how it resizes, its title, how typing
 * in the filter refills and enables the list, how two-level folders expand, how double clicks open
 * or refuse entries, how bars are painted, and who owns the dictionary. The fixture captures every
 * URL the window asks to open instead of launching a browser. It fills a window through Open,
 * which sets up the run result, the dictionary and a first UpdateView in that order.
 */
#include "details/QXDetaiLView.h"

#include "DetailsTestSupport.h"
#include "app/shared/QXBeep.h"
#include "app/shared/QXToolsPictures.h"
#include "details/QXDetailListModel.h"
#include "model/QXAnalysisResult.h"
#include "model/QXCountDict.h"
#include "platform/UrlOpener.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QTreeView>
#include <QUrl>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The constructor swaps in a UrlOpener handler that only records URLs in `opened`; the destructor
// puts back an empty handler. The destructor also deletes the window, unless something else
// deleted it first, in which case the QPointer holds null.
class DetailViewTest : public ::testing::Test {
protected:
  DetailViewTest() {
    UrlOpener::setHandler([this](const QUrl &url) { opened.push_back(url); });
    result = QXAnalysisResult::Create();
  }
  ~DetailViewTest() override {
    UrlOpener::setHandler({});
    delete window.data();
  }

  // The report title is written into the run settings before the window is linked to the result,
  // so the title is already there when the window reads it. UpdateView comes last, after the
  // dictionary is in place, so the list is filled from it.
  QXDetaiLView *Open(QXCountDictRef dict, const QString &reportTitle = QString()) {
    result->myRunSettings.title = reportTitle;
    window = new QXDetaiLView;
    window->SetAnalyzerAndParent(result, nullptr);
    window->myResutsDict = std::move(dict);
    window->UpdateView();
    return window;
  }
  // Looks up a child by object name; it returns null if the name is missing or the child is not a
  // T.
  template <class T> T *Control(const char *name) { return window->findChild<T *>(QLatin1String(name)); }
  QTreeView *List() { return Control<QTreeView>("MainListBox"); }
  QLineEdit *Filter() { return Control<QLineEdit>("MainFilterField"); }

  // Selects the top row `row` and double-clicks it.
  void DoubleClick(int row) {
    QTreeView *list = List();
    const QModelIndex index = list->model()->index(row, 0);
    list->setCurrentIndex(index);
    // The row is scrolled into view first, so that its visual rectangle, and therefore the click
    // point, lies inside the viewport.
    list->scrollTo(index);
    const QPoint at = list->visualRect(index).center();
    // As the platform delivers it: press, release, then the double click and its release.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    // The double-click event is built by hand, with its global position mapped from the viewport
    // point, and sent straight to the viewport between the first click and the final release.
    QMouseEvent dbl(QEvent::MouseButtonDblClick, at, list->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &dbl);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
  }

  /// The run's result the window reads its settings from.
  std::shared_ptr<QXAnalysisResult> result;
  QPointer<QXDetaiLView> window;
  std::vector<QUrl> opened;
};

// Builds a one-level dictionary in the order given, storing each count as a double.
QXCountDictRef Flat(std::initializer_list<std::pair<const char *, int>> entries) {
  QXCountDictRef dict = QXCountDict::Create();
  for (const auto &[key, count] : entries)
    dict->Add(std::string_view(key), double(count));
  return dict;
}

} // namespace

TEST_F(DetailViewTest, FormControlsTextsAndEdges) {
  Open(Flat({{"a", 1}}));
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Details"));
  QWidget *form = window->centralWidget();
  EXPECT_EQ(form->size(), QSize(674, 450));
  EXPECT_EQ(window->maximumSize(), QSize(32000, 32000));
  EXPECT_EQ(window->minimumWidth(), 500);
  EXPECT_EQ(window->minimumHeight() - (window->height() - form->height()), 400);
  const struct {
    const char *name;
    QRect place;
    QString text;
  } controls[] = {
      {"InfoField", QRect(20, 11, 328, 20), QString()},
      {"StaticText14", QRect(360, 11, 41, 20), QStringLiteral("Filter")},
      {"MainFilterField", QRect(413, 11, 241, 20), QString()},
      {"MainListBox", QRect(0, 40, 674, 410), QString()},
  };
  for (const auto &c : controls) {
    SCOPED_TRACE(c.name);
    QWidget *control = Control<QWidget>(c.name);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->geometry(), c.place);
    if (auto *label = qobject_cast<QLabel *>(control)) {
      EXPECT_EQ(label->text(), c.text);
    }
    EXPECT_EQ(control->font().pixelSize(), 12);
  }
  QHeaderView *header = List()->header();
  EXPECT_EQ(header->sectionSize(1), 100);
  EXPECT_EQ(header->sectionSize(2), 50);
  // Column 0 gets whatever the two fixed columns (100 + 50) leave over, minus the width the list
  // uses outside its viewport.
  EXPECT_EQ(header->sectionSize(0), 674 - 150 - (List()->width() - List()->viewport()->width()));
  EXPECT_EQ(window->palette().color(QPalette::Window), QColor(0xE3, 0xE3, 0xE3));

  // Growing the window: the filter follows the right edge, the list grows on both axes.
  window->resize(window->width() + 100, window->height() + 50);
  EXPECT_EQ(Control<QWidget>("InfoField")->geometry(), QRect(20, 11, 328, 20));
  EXPECT_EQ(Control<QWidget>("StaticText14")->geometry(), QRect(460, 11, 41, 20));
  EXPECT_EQ(Filter()->geometry(), QRect(513, 11, 241, 20));
  EXPECT_EQ(List()->geometry(), QRect(0, 40, 774, 460));
}

TEST_F(DetailViewTest, TitleNamesTheReport) {
  // The report title goes into the window title word for word, markup included.
  Open(Flat({{"a", 1}}), QStringLiteral("Shop <b>2024</b>"));
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Details - Shop <b>2024</b>"));
}

TEST_F(DetailViewTest, FilterRebuildsTheListAndDisablesItOnlyForTheMessageRow) {
  Open(Flat({{"http://a/x", 4}, {"/index.html", 8}}));
  QTreeView *list = List();
  EXPECT_EQ(list->model()->rowCount(), 2);
  EXPECT_TRUE(list->isEnabled());
  EXPECT_FALSE(list->rootIsDecorated());
  // keyClicks types one character at a time, so the list is refilled after each one. "zz" matches
  // no key, which leaves only the message row and disables the list.
  QTest::keyClicks(Filter(), QStringLiteral("zz"));
  EXPECT_EQ(list->model()->rowCount(), 1);
  EXPECT_EQ(list->model()->index(0, 0).data().toString(), QStringLiteral("No Data Available"));
  EXPECT_FALSE(list->isEnabled());
  Filter()->setText(QStringLiteral("index"));
  EXPECT_EQ(list->model()->rowCount(), 1);
  EXPECT_EQ(list->model()->index(0, 0).data().toString(), QStringLiteral("/index.html"));
  EXPECT_TRUE(list->isEnabled());
}

TEST_F(DetailViewTest, TwoLevelFoldersExpandThroughTheList) {
  QXCountDictRef dict = QXCountDict::Create(QXCountDict::KeyKind::Text, QXCountDict::Levels::Two);
  dict->Inner("404").Add(std::string_view("/gone.html"), 2);
  dict->Inner("404").Add(std::string_view("/old.php"), 5);
  Open(dict);
  QTreeView *list = List();
  EXPECT_TRUE(list->rootIsDecorated());
  // With the ".php" filter, the folder stays listed and the list stays enabled. Expanding the
  // folder shows only /old.php, and collapsing it takes its child rows out of the model again.
  Filter()->setText(QStringLiteral(".php"));
  EXPECT_TRUE(list->isEnabled());
  list->expand(list->model()->index(0, 0));
  ASSERT_EQ(list->model()->rowCount(list->model()->index(0, 0)), 1);
  EXPECT_EQ(list->model()->index(0, 0, list->model()->index(0, 0)).data().toString(), QStringLiteral("/old.php"));
  list->collapse(list->model()->index(0, 0));
  EXPECT_EQ(list->model()->rowCount(list->model()->index(0, 0)), 0);
}

TEST_F(DetailViewTest, DoubleClickOpensWebAddressesAndBeepsOtherwise) {
  Open(Flat({{"http://a.org/x", 1},
             {"https://www.google.com/search?q=two words", 1},
             {"/index.html", 1},
             {"http://bad host/", 1},
             {"javascript:alert(1)", 1},
             {"http://www.example.com\\@evil.com/", 1},
             {"http://user@a.org/", 1}}));
  // The beep count is kept across the whole program, so only the change from this baseline is
  // checked.
  const int beeps = QXBeep::Count();
  DoubleClick(0);
  DoubleClick(1);
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0], QUrl(QStringLiteral("http://a.org/x")));
  // Referrers are kept decoded; the blank of a search query goes to the browser escaped.
  EXPECT_EQ(opened[1].toEncoded(), QByteArray("https://www.google.com/search?q=two%20words"));
  EXPECT_EQ(QXBeep::Count(), beeps);
  // Rows 2 to 6 each beep and open nothing: a relative path, a host containing a blank, a
  // javascript address, a host hidden behind a backslash, and an address with user info. That
  // makes five beeps in total.
  DoubleClick(2);
  DoubleClick(3); // a web prefix without a host
  DoubleClick(4);
  // Shown as one host, opened on another: refused.
  DoubleClick(5);
  DoubleClick(6);
  EXPECT_EQ(opened.size(), 2u);
  EXPECT_EQ(QXBeep::Count(), beeps + 5);
  // Nothing selected: nothing happens.
  List()->clearSelection();
  // The slot is called directly so that it runs with no row selected; neither the beep count nor
  // the opened list may change.
  window->MainListBox_DoubleClick();
  EXPECT_EQ(QXBeep::Count(), beeps + 5);
  EXPECT_EQ(opened.size(), 2u);
}

TEST_F(DetailViewTest, BarsFollowTheLogarithmicSettingAndFallBackToPlainBars) {
  // 10 of 1000: fraction 0.01 draws two caps (14 pixels); on the logarithmic scale
  // ln 11 / ln 1001 = 0.35 draws a middle too, out to 14 + 7 = 21 pixels.
  Open(Flat({{"small", 10}, {"large", 1000}}));
  QTreeView *list = List();
  list->resize(list->size()); // laid out
  const QRect cell = list->visualRect(list->model()->index(0, 2));
  // The probe grabs the viewport again on every call, so it sees a changed setting without any
  // explicit refresh. It reads the pixel 7 rows down from the top of the first row's bar cell.
  auto probe = [&](int dx) {
    const QImage shot = list->viewport()->grab().toImage();
    return shot.pixel(cell.left() + dx, cell.top() + 7) & 0xFFFFFF;
  };
  // At x + 40 the pixel lies beyond the small row's bar on both scales (14 or 21 pixels), so it
  // gives the background colour.
  const QRgb background = list->viewport()->grab().toImage().pixel(cell.left() + 40, cell.top() + 7) & 0xFFFFFF;
  // x = 3 falls inside the left cap. x = 18 lies past the two caps' 14 pixels but before the
  // logarithmic bar's 21.
  EXPECT_NE(probe(3), background);
  EXPECT_EQ(probe(18), background);
  result->myRunSettings.logarithmicScale = true;
  // Nothing is refilled: only the setting in the shared run result changes, and the next grab
  // shows the longer bar.
  EXPECT_NE(probe(18), background);

  // With an empty picture dictionary, the bars are painted as plain filled rectangles.
  window->InitPictures(QXPictureDictionary());
  result->myRunSettings.logarithmicScale = false;
  // Plain bars: int(50 x 0.01) = 0 pixels for the small row, the whole cell for the large one.
  const QRect large = list->visualRect(list->model()->index(1, 2));
  const QImage shot = list->viewport()->grab().toImage();
  EXPECT_EQ(shot.pixel(large.left() + 45, large.top() + 5) & 0xFFFFFF, 0x6BB0F6u);
  EXPECT_EQ(shot.pixel(cell.left() + 3, cell.top() + 5) & 0xFFFFFF, background);
}

TEST_F(DetailViewTest, KeepsItsDictionaryWhenTheSourceMovesOn) {
  QXCountDictRef dict = Flat({{"a", 1}});
  Open(dict);
  const QXCountDict *listed = window->myResutsDict.get();
  // Dropping the test's own reference must not affect what the window lists.
  dict.reset();
  // The window holds the only reference: a refill still lists it.
  Filter()->setText(QStringLiteral("a"));
  EXPECT_EQ(window->myResutsDict.get(), listed);
  EXPECT_EQ(List()->model()->index(0, 0).data().toString(), QStringLiteral("a"));
}
