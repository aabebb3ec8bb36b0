/*
 * Tests the list model and its helper functions without a window. The model is filled from a count
 * dictionary and a filter; each fill computes every row's bar fraction against the largest count
 * that passes the filter. In two-level dictionaries, folder rows get their child rows only when
 * ExpandFolder is called. The tests also cover sorting and how it carries selections along,
 * logarithmic fractions, the pieces of screen and printed bars, how printed pages are split and
 * how hits are formatted. Finally, they check that refilling the same model while typing gives the
 * same rows as a fresh fill, and that a refill which changes nothing causes no reset.
 */
#include "details/QXDetailBar.h"
#include "details/QXDetailFilter.h"
#include "details/QXDetailListModel.h"
#include "details/QXDetailPrintLayout.h"
#include "details/QXDetailTable.h"

#include "DetailsTestSupport.h"
#include "model/QXCountDict.h"

#include <QItemSelectionModel>
#include <QPersistentModelIndex>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Entry {
  const char *key;
  int count;
};

// Builds a one-level dictionary with text keys, in the order given.
QXCountDictRef Flat(const std::vector<Entry> &entries) {
  QXCountDictRef dict = QXCountDict::Create();
  for (const Entry &e : entries)
    dict->Add(std::string_view(e.key), double(e.count));
  return dict;
}

// Outer keys with their inner entries.
QXCountDictRef TwoLevel(const std::vector<std::pair<const char *, std::vector<Entry>>> &folders) {
  // Inner returns the folder's inner dictionary under the outer key; entries are added to it in
  // order.
  QXCountDictRef dict = QXCountDict::Create(QXCountDict::KeyKind::Text, QXCountDict::Levels::Two);
  for (const auto &[outer, inner] : folders) {
    QXCountDict &folder = dict->Inner(outer);
    for (const Entry &e : inner)
      folder.Add(std::string_view(e.key), double(e.count));
  }
  return dict;
}

// "entry|hits|fraction" of each row under `parent`, fractions to two decimals.
std::vector<std::string> Rows(const QXDetailListModel &model, const QModelIndex &parent = {}) {
  std::vector<std::string> rows;
  // The message row gives an empty hits text and a fraction of 0.
  for (int r = 0; r < model.rowCount(parent); ++r) {
    const QModelIndex i = model.index(r, 0, parent);
    rows.push_back(i.data().toString().toStdString() + "|" + i.siblingAtColumn(1).data().toString().toStdString() +
                   "|" + QString::number(i.data(QXDetailListModel::FractionRole).toDouble(), 'f', 2).toStdString());
  }
  return rows;
}

using Texts = std::vector<std::string>;

} // namespace

TEST(QXDetailList, FlatRowsWithAndWithoutAFilter) {
  const QXCountDictRef dict = Flat({{"http://a/x", 4}, {"/index.html", 8}, {"http://b/y", 2}, {"Http://c", 1}});
  const struct {
    const char *filter;
    Texts rows;
  } cases[] = {
      {"", {"http://a/x|4|0.50", "/index.html|8|1.00", "http://b/y|2|0.25", "Http://c|1|0.13"}},
      // Fractions are against the largest passing count; letter case counts.
      {"http", {"http://a/x|4|1.00", "http://b/y|2|0.50"}},
      {"y", {"http://b/y|2|1.00"}},
      {"nothing", {"No Data Available||0.00"}},
      {"\xc3\xa9", {"No Data Available||0.00"}}, // a character no Latin-1 key holds
  };
  // The same model is refilled for every case, so nothing from an earlier filter may be left over.
  QXDetailListModel model;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.filter);
    model.SetContents(dict, QString::fromUtf8(c.filter));
    EXPECT_EQ(Rows(model), c.rows);
    // A model counts as message-only exactly when its single row is the "No Data Available" row.
    EXPECT_EQ(model.IsMessageOnly(), c.rows.size() == 1 && c.rows[0].starts_with("No Data"));
    EXPECT_FALSE(model.IsTwoLevel());
  }
  EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Entry"));
  EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Hits"));
  EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral(" "));
}

TEST(QXDetailList, EmptyAndAllZeroDictionariesShowTheMessageRow) {
  QXDetailListModel model;
  model.SetContents(QXCountDict::Create(), QString());
  EXPECT_EQ(Rows(model), Texts{"No Data Available||0.00"});
  // A key whose count is 0 does not count as data.
  model.SetContents(Flat({{"a", 0}}), QString());
  EXPECT_TRUE(model.IsMessageOnly());
  // An empty two-level dictionary is listed flat.
  model.SetContents(QXCountDict::Create(QXCountDict::KeyKind::Text, QXCountDict::Levels::Two), QString());
  EXPECT_FALSE(model.IsTwoLevel());
  EXPECT_TRUE(model.IsMessageOnly());
}

TEST(QXDetailList, IntegerKeysFilterByTheirDigits) {
  QXCountDictRef dict = QXCountDict::Create(QXCountDict::KeyKind::Integer);
  dict->Add(int32_t(2024), 5);
  dict->Add(int32_t(17), 10);
  QXDetailListModel model;
  // Integer keys are matched as decimal text: "02" occurs in "2024" but not in "17".
  model.SetContents(dict, QStringLiteral("02"));
  EXPECT_EQ(Rows(model), Texts{"2024|5|1.00"});
}

TEST(QXDetailList, TwoLevelFoldersIgnoreTheFilterTheirChildrenDoNot) {
  const QXCountDictRef dict =
      TwoLevel({{"404", {{"/a.html", 3}, {"/b.gif", 6}}}, {"200", {{"/a.html", 100}, {"/c.html", 1}}}});
  QXDetailListModel model;
  model.SetContents(dict, QStringLiteral(".html"));
  ASSERT_TRUE(model.IsTwoLevel());
  // Folder rows show the sum of all their children regardless of the filter (3 + 6 = 9, 100 + 1 =
  // 101), with a fraction of 0.
  EXPECT_EQ(Rows(model), (Texts{"404| SUM = 9|0.00", "200| SUM = 101|0.00"}));
  EXPECT_TRUE(model.hasChildren(model.index(0, 0)));
  // The model reports that the folder has children while it holds none yet; the child rows are
  // only added by ExpandFolder.
  EXPECT_EQ(model.rowCount(model.index(0, 0)), 0);

  // Children relative to the largest passing child of their own folder.
  model.ExpandFolder(model.index(0, 0));
  model.ExpandFolder(model.index(1, 0));
  // In folder 404, only /a.html passes, so its 3 is measured against itself. In folder 200, 1/100
  // = 0.01.
  EXPECT_EQ(Rows(model, model.index(0, 0)), Texts{"/a.html|3|1.00"});
  EXPECT_EQ(Rows(model, model.index(1, 0)), (Texts{"/a.html|100|1.00", "/c.html|1|0.01"}));
  EXPECT_EQ(model.index(1, 0, model.index(1, 0)).parent(), model.index(1, 0));
  // The listed rows are the 2 folder rows plus the 1 and 2 child rows of the expanded folders.
  EXPECT_EQ(model.ListedRows().size(), 2u + 1u + 2u);

  // A folder none of whose children passes opens empty.
  model.SetContents(dict, QStringLiteral(".php"));
  EXPECT_EQ(model.rowCount(), 2);
  model.ExpandFolder(model.index(0, 0));
  EXPECT_TRUE(model.IsFolderExpanded(model.index(0, 0)));
  EXPECT_EQ(model.rowCount(model.index(0, 0)), 0);

  // Collapsing removes the children; a refill closes every folder.
  model.SetContents(dict, QString());
  model.ExpandFolder(model.index(0, 0));
  EXPECT_EQ(model.rowCount(model.index(0, 0)), 2);
  model.CollapseFolder(model.index(0, 0));
  EXPECT_EQ(model.rowCount(model.index(0, 0)), 0);
  model.ExpandFolder(model.index(1, 0));
  model.SetContents(dict, QString());
  EXPECT_FALSE(model.IsFolderExpanded(model.index(1, 0)));
}

TEST(QXDetailList, FolderWithoutInnerDictionaryOpensEmpty) {
  QXCountDictRef dict = TwoLevel({{"a", {{"x", 1}}}});
  // Folder "b" has no inner dictionary, so it shows a sum of 0 and opens with no rows.
  dict->SetInner("b", nullptr);
  QXDetailListModel model;
  model.SetContents(dict, QString());
  EXPECT_EQ(Rows(model), (Texts{"a| SUM = 1|0.00", "b| SUM = 0|0.00"}));
  model.ExpandFolder(model.index(1, 0));
  EXPECT_EQ(model.rowCount(model.index(1, 0)), 0);
}

TEST(QXDetailList, HitsSortNumericallyFoldersAtZeroTiesKeepTheirOrder) {
  // Sorted ascending by hits: e1 c8 a9 f9 b10 d100. Sorted descending: d b a f c e. The tie
  // between a and f keeps dictionary order in both directions instead of flipping.
  const QXCountDictRef flat = Flat({{"a", 9}, {"b", 10}, {"c", 8}, {"d", 100}, {"e", 1}, {"f", 9}});
  QXDetailListModel model;
  model.SetContents(flat, QString());
  auto keys = [&model] {
    std::string shown;
    for (int r = 0; r < model.rowCount(); ++r)
      shown += model.index(r, 0).data().toString().toStdString();
    return shown;
  };
  model.sort(1, Qt::AscendingOrder);
  EXPECT_EQ(keys(), "ecafbd");
  model.sort(1, Qt::DescendingOrder);
  EXPECT_EQ(keys(), "dbafce");
  // CompareRows returns 0 for equal hits, and 1 when the first row's count (d, 100) is larger than
  // the second's (b, 10).
  EXPECT_EQ(model.CompareRows(model.index(2, 0), model.index(3, 0), 1), 0); // 9 and 9
  EXPECT_EQ(model.CompareRows(model.index(0, 0), model.index(1, 0), 1), 1);
  // A refill keeps the order the user chose; -1 gives back the dictionary order.
  model.SetContents(flat, QStringLiteral("a"));
  model.SetContents(flat, QString());
  EXPECT_EQ(keys(), "dbafce");
  model.sort(0, Qt::DescendingOrder);
  EXPECT_EQ(keys(), "fedcba");
  // A sort column of -1 puts the rows back in dictionary order.
  model.sort(-1);
  EXPECT_EQ(keys(), "abcdef");

  // Folders all read 0 in "Hits": a numeric sort leaves them as they are.
  const QXCountDictRef folders = TwoLevel({{"x", {{"1", 5}}}, {"y", {{"1", 50}}}, {"z", {{"1", 1}}}});
  model.SetContents(folders, QString());
  // Every folder reads 0, so a stable sort leaves x, y, z as they were.
  model.sort(1, Qt::DescendingOrder);
  EXPECT_EQ(keys(), "xyz");
  EXPECT_EQ(model.CompareRows(model.index(0, 0), model.index(1, 0), 1), 0);
}

TEST(QXDetailList, SortingMovesSelectionsAndExpandedChildrenWithTheirRows) {
  const QXCountDictRef dict = TwoLevel({{"b", {{"k1", 1}, {"k2", 7}}}, {"a", {{"k3", 2}}}});
  QXDetailListModel model;
  model.SetContents(dict, QString());
  model.ExpandFolder(model.index(0, 0));
  const QPersistentModelIndex folderB(model.index(0, 0));
  const QPersistentModelIndex childK1(model.index(0, 0, model.index(0, 0)));
  // Sorting by entry moves folder "b" to row 1. The persistent indexes follow the rows, and the
  // expanded child moves with its folder.
  model.sort(0, Qt::AscendingOrder);
  EXPECT_EQ(folderB.row(), 1);
  EXPECT_EQ(folderB.data().toString(), QStringLiteral("b"));
  EXPECT_EQ(childK1.parent().row(), 1);
  // The folders tie at 0 and keep their places. Inside folder "b", k2 (7) now comes before k1 (1).
  model.sort(1, Qt::DescendingOrder);
  // Children sort within their folder: k2 (7) before k1 (1).
  EXPECT_EQ(childK1.row(), 1);
  EXPECT_EQ(childK1.data().toString(), QStringLiteral("k1"));
}

TEST(QXDetailList, LogarithmicFractionsStayMonotoneInZeroToOne) {
  QXDetailGroup group;
  // All counts are measured against a largest count of 1000. The fractions must rise with the
  // count, stay at or below 1, and reach exactly 1 at the largest. Folder rows get 0.
  group.largest = 1000;
  double last = 0;
  for (int count : {1, 2, 10, 500, 999, 1000}) {
    SCOPED_TRACE(count);
    const double f = group.LogFraction({QXDetailRow::Kind::Entry, 0, count});
    EXPECT_GT(f, last);
    EXPECT_LE(f, 1.0);
    last = f;
  }
  EXPECT_DOUBLE_EQ(group.LogFraction({QXDetailRow::Kind::Entry, 0, 1000}), 1.0);
  EXPECT_EQ(group.LogFraction({QXDetailRow::Kind::Folder, 0, 50}), 0.0);
}

// Caps 7 pixels wide on each side need 14 of the 50 pixels, and 14/50 = 0.28. Below that fraction
// only the two caps are drawn, the right one at x = 7 directly after the left one, whether the
// fraction is tiny or 0.
TEST(QXDetailList, ScreenAndPrintedBarPieces) {
  // Caps 7 and 7 wide: a 50-pixel cell draws two caps below a fraction of 0.28.
  const struct {
    const char *name;
    int width;
    double f;
    bool middle;
    int middleWidth;
    int rightX;
  } screen[] = {
      {"full", 50, 1.0, true, 43, 43},
      {"exactly both caps", 50, 0.28, true, 12, 12},
      {"just below both caps", 50, 0.27, false, 0, 7},
      {"1 of 1000", 50, 0.001, false, 0, 7},
      {"no fraction", 50, 0.0, false, 0, 7},
  };
  for (const auto &c : screen) {
    SCOPED_TRACE(c.name);
    const QXDetailBarPieces bar = QXDetailBar::Screen(c.width, c.f, 7, 7);
    EXPECT_EQ(bar.leftX, 0);
    EXPECT_EQ(bar.hasMiddle, c.middle);
    if (c.middle) {
      EXPECT_EQ(bar.middleX, 7);
      EXPECT_EQ(bar.middleWidth, c.middleWidth);
    }
    EXPECT_EQ(bar.rightX, c.rightX);
  }
  // A printed bar starts at x = 500 and has the 100 pixels up to 600. At full length, the middle
  // runs from 507 for 93 pixels, and the right cap at 593 ends on the edge.
  const QXDetailBarPieces full = QXDetailBar::Printed(600, 500, 1.0, 7, 7);
  EXPECT_EQ(full.leftX, 500);
  EXPECT_TRUE(full.hasMiddle);
  EXPECT_EQ(full.middleX, 507);
  EXPECT_EQ(full.middleWidth, 93);
  EXPECT_EQ(full.rightX, 593); // ends at the page's edge
  // A fraction of 0.1 gives 10 of 100 pixels, which is less than the two caps need, so only the
  // caps are drawn, at 500 and 507.
  const QXDetailBarPieces small = QXDetailBar::Printed(600, 500, 0.1, 7, 7);
  EXPECT_FALSE(small.hasMiddle);
  EXPECT_EQ(small.leftX, 500);
  EXPECT_EQ(small.rightX, 507);
}

TEST(QXDetailList, PagesEndWithTheFirstRowBelowTheMargin) {
  // Table top 100, pitch 15, page height 300: the 11th row's baseline (265) is the first
  // beyond 250, so a full page holds 11 rows.
  const struct {
    const char *name;
    int rows;
    double top;
    std::vector<int> starts;
  } cases[] = {
      {"no rows", 0, 100, {}},
      {"one row", 1, 100, {0}},
      {"exact fit", 11, 100, {0}},
      {"one more", 12, 100, {0, 11}},
      {"long table", 34, 100, {0, 11, 22, 33}},
      {"baseline on the margin stays on the page", 12, 85, {0}},
      {"page shorter than its header", 3, 400, {0, 1, 2}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // With a top of 85, the 11th baseline is 85 + 165 = 250, which lies on the margin. The 12th,
    // at 265, is the first beyond it, so all 12 rows fit on one page. With a top of 400, the first
    // row is already beyond the margin, so each page holds a single row.
    EXPECT_EQ(QXDetailPrintLayout::PageStarts(c.rows, c.top, 15, 300), c.starts);
  }
  // For a width of 612, the entry column starts at two thirds of it (408) and the hits column at
  // five sixths (510).
  EXPECT_EQ(QXDetailPrintLayout::EntryColumn(612), 408);
  EXPECT_EQ(QXDetailPrintLayout::HitsColumn(612), 510);
}

// Plain numbers get thousands separators. The " SUM = " text of a folder row and an empty string
// are printed unchanged.
TEST(QXDetailList, PrintedHitsAreGroupedExceptTextsThatReadZero) {
  const struct {
    const char *screen;
    const char *printed;
  } cases[] = {
      {"1234567", "1,234,567"},
      {"999", "999"},
      {" SUM = 1234", " SUM = 1234"},
      {"", ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.screen);
    EXPECT_EQ(QXDetailPrintLayout::PrintedHits(QString::fromLatin1(c.screen)), QString::fromLatin1(c.printed));
  }
}

// 300 keys, every third one ending in .php, with counts 1 + (7i mod 13), which gives values from 1
// to 13. One model is refilled through each filter in turn, and its rows must match a model filled
// just once with that filter.
TEST(QXDetailList, TypingAndDeletingListTheRowsOfAFreshList) {
  std::vector<std::string> keys;
  std::vector<Entry> entries;
  for (int i = 0; i < 300; ++i)
    keys.push_back("/shop/item-" + std::to_string(i) + (i % 3 ? ".html" : ".php"));
  for (int i = 0; i < 300; ++i)
    entries.push_back({keys[size_t(i)].c_str(), 1 + (i * 7) % 13});
  const QXCountDictRef dict = Flat(entries);
  const char *const filters[] = {"i", "it", "item-1", "item-12", "item-1", "", "1", "12", ".php",
                                 "/", "nothing", "it", "item-2"};
  // In dictionary order, then sorted by hits and by entry: narrowed rows keep the sort.
  for (const int column : {-1, 1, 0}) {
    SCOPED_TRACE(column);
    QXDetailListModel typed;
    typed.SetContents(dict, QString());
    if (column >= 0)
      typed.sort(column, Qt::DescendingOrder);
    for (const char *text : filters) {
      SCOPED_TRACE(text);
      const QString filter = QString::fromLatin1(text);
      typed.SetContents(dict, filter);
      QXDetailListModel fresh;
      // The fresh model is sorted while still empty, so the order has to carry into its first
      // fill.
      if (column >= 0)
        fresh.sort(column, Qt::DescendingOrder);
      fresh.SetContents(dict, filter);
      EXPECT_EQ(Rows(typed), Rows(fresh));
    }
  }
}

TEST(QXDetailList, AFilterEveryListedKeyHoldsLeavesTheListAsItIs) {
  const QXCountDictRef dict = Flat({{"/a.html", 3}, {"/b.html", 5}, {"/c.php", 1}});
  QXDetailListModel model;
  model.SetContents(dict, QString());
  // The spy counts model resets. "/" occurs in every listed key, so no reset happens. ".html"
  // drops /c.php and causes one reset. "html" keeps both remaining rows and causes no reset.
  QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
  model.SetContents(dict, QStringLiteral("/"));
  EXPECT_EQ(resets.count(), 0);
  model.SetContents(dict, QStringLiteral(".html"));
  EXPECT_EQ(resets.count(), 1);
  // The fractions are measured against 5, the largest count left: 3/5 = 0.60.
  EXPECT_EQ(Rows(model), (Texts{"/a.html|3|0.60", "/b.html|5|1.00"}));
  model.SetContents(dict, QStringLiteral("html"));
  EXPECT_EQ(resets.count(), 1);
  // Another dictionary is listed anew, whatever the filter.
  model.SetContents(Flat({{"/a.html", 3}}), QStringLiteral("html"));
  EXPECT_EQ(resets.count(), 2);
  EXPECT_EQ(Rows(model), (Texts{"/a.html|3|1.00"}));
}
