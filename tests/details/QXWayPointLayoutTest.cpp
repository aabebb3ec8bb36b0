#include "details/QXWayPointLayout.h"

#include "DetailsTestSupport.h"
#include "model/QXPathAnalyzer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// With the fake metrics: h14 = 17, h11 = 14, y0 = 68, row pitch 21.
constexpr QSize kSize(600, 400);

struct Neighbour {
  std::string url;
  int links;
};

// A graph with one page "http://s/p" and its neighbours before and after it.
class MapGraph {
public:
  MapGraph(const std::vector<Neighbour> &from, const std::vector<Neighbour> &to) {
    node = &graph.FindWayPointForURL("http://s/p");
    for (const Neighbour &n : from)
      for (int i = 0; i < n.links; ++i)
        node->AddFromWayPoint(graph.FindWayPointForURL(n.url));
    for (const Neighbour &n : to)
      for (int i = 0; i < n.links; ++i)
        node->AddToWayPoint(graph.FindWayPointForURL(n.url));
    node->Sort();
  }
  QXPathAnalyzer graph;
  QXPathWaypoint *node = nullptr;
};

// One drawn row: label, count, and the widths of the two bar parts.
struct Row {
  QString label;
  QString count;
  double baseline = 0;
  double labelX = 0;
  double countX = 0;
  QRectF share;
  QRectF rest;
};

struct Sides {
  std::vector<Row> left;
  std::vector<Row> right;
};

Sides RowsOf(const QXWayPointDrawing &drawing, int width) {
  Sides sides;
  const std::vector<QXMapOp> &ops = drawing.ops;
  for (size_t i = 0; i + 3 < ops.size(); ++i) {
    if (ops[i].kind != QXMapOp::Kind::Text || ops[i].textSize != 11)
      continue;
    Row row;
    row.label = ops[i].text;
    row.labelX = ops[i].at.x();
    row.baseline = ops[i].at.y();
    row.count = ops[i + 1].text;
    row.countX = ops[i + 1].at.x();
    EXPECT_EQ(ops[i + 2].rgb, QXWayPointLayout::kShare);
    EXPECT_EQ(ops[i + 3].rgb, QXWayPointLayout::kRest);
    row.share = ops[i + 2].rect;
    row.rest = ops[i + 3].rect;
    (row.share.left() < width / 2 ? sides.left : sides.right).push_back(row);
    i += 3;
  }
  return sides;
}

QXWayPointDrawing Build(const QXPathWaypoint *node, QSize size = kSize, bool relative = false,
                        QXWayPointLayout::RowSource source = QXWayPointLayout::RowSource::SortedLists) {
  FakeTextMeasurer measurer;
  return QXWayPointLayout::Build(node, size, measurer, relative, source);
}

} // namespace

TEST(QXWayPointLayout, WithoutNodeTheGreyPanelAndItsHelpTag) {
  const QXWayPointDrawing drawing = Build(nullptr);
  ASSERT_EQ(drawing.ops.size(), 2u);
  EXPECT_EQ(drawing.ops[0].kind, QXMapOp::Kind::FillRect);
  EXPECT_EQ(drawing.ops[0].rgb, QXWayPointLayout::kEmptyPanel);
  EXPECT_EQ(drawing.ops[0].rect, QRectF(0, 0, 600, 400));
  EXPECT_EQ(drawing.ops[1].kind, QXMapOp::Kind::FrameRect);
  EXPECT_EQ(drawing.ops[1].rgb, QXWayPointLayout::kFrame);
  EXPECT_EQ(drawing.helpTag, QStringLiteral("Select a site first and then a page to visualize path informaton"));
}

TEST(QXWayPointLayout, NodeWithoutNeighboursShowsTitleCaptionsAndConnectorsOnly) {
  MapGraph g({}, {});
  const QXWayPointDrawing drawing = Build(g.node);
  EXPECT_EQ(drawing.helpTag, QStringLiteral("Click once to open 'http://s/p'"));
  ASSERT_EQ(drawing.ops.size(), 2u + 3u + 12u);
  EXPECT_EQ(drawing.ops[0].rgb, QXWayPointLayout::kBackground);
  EXPECT_EQ(drawing.ops[1].rgb, QXWayPointLayout::kFrame);
  // Title "http://s/p" (10 characters, 70 pixels at size 14) centred, baseline Int(1.5 x 17).
  EXPECT_EQ(drawing.ops[2].text, QStringLiteral("http://s/p"));
  EXPECT_EQ(drawing.ops[2].at, QPointF(265, 25));
  EXPECT_EQ(drawing.ops[3].text, QStringLiteral("Previous"));
  EXPECT_EQ(drawing.ops[3].at, QPointF(20, 42));
  EXPECT_EQ(drawing.ops[4].text, QStringLiteral("Next"));
  EXPECT_EQ(drawing.ops[4].at, QPointF(600 - 20 - 28, 42));
  // Connectors: the first and last of each side; yc = Int(2.5 x 17 + 8) = 50, ya = 17.
  EXPECT_EQ(drawing.ops[5].line, QLineF(15, 50, 260, 50));
  EXPECT_EQ(drawing.ops[10].line, QLineF(30, 20, 40, 17));
  EXPECT_EQ(drawing.ops[11].line, QLineF(340, 50, 585, 50));
  EXPECT_EQ(drawing.ops[16].line, QLineF(560, 20, 570, 17));
  for (size_t i = 2; i < drawing.ops.size(); ++i)
    EXPECT_EQ(drawing.ops[i].rgb, QXWayPointLayout::kInk) << i;
}

TEST(QXWayPointLayout, BarSharesUseTheSideSumOrLargestWithAFivePercentFloor) {
  const struct {
    const char *name;
    std::vector<Neighbour> from;
    bool relative;
    std::vector<int> shares; // share widths of the rows drawn, in order
    std::vector<int> rests;
  } cases[] = {
      {"one page, sum", {{"http://a/1", 3}}, false, {30}, {0}},
      {"one page, largest", {{"http://a/1", 3}}, true, {30}, {0}},
      {"1 of 100 floors at 5 %", {{"http://a/1", 99}, {"http://a/2", 1}}, false, {29, 1}, {0, 28}},
      {"largest fills, 1 of 99 floors", {{"http://a/1", 99}, {"http://a/2", 1}}, true, {30, 1}, {0, 28}},
      // An image is never listed, but its links count in the denominator.
      {"image in the sum", {{"http://a/x.gif", 40}, {"http://a/1", 10}}, false, {6}, {24}},
      {"image as the largest", {{"http://a/x.gif", 40}, {"http://a/1", 10}}, true, {7}, {22}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    MapGraph g(c.from, {});
    const Sides sides = RowsOf(Build(g.node, kSize, c.relative), 600);
    ASSERT_EQ(sides.left.size(), c.shares.size());
    EXPECT_TRUE(sides.right.empty());
    for (size_t i = 0; i < c.shares.size(); ++i) {
      const Row &row = sides.left[i];
      EXPECT_EQ(row.share.width(), c.shares[i]) << i;
      EXPECT_EQ(row.rest.width(), c.rests[i]) << i;
      // Share part nearest the count, ending at 50; rest from 20; both h11 high above the baseline.
      EXPECT_EQ(row.share.right(), 50);
      EXPECT_EQ(row.rest.left(), 20);
      EXPECT_EQ(row.share.top(), row.baseline - 14);
      EXPECT_EQ(row.share.height(), 14);
    }
  }
}

TEST(QXWayPointLayout, RowsSkipNonPagesWithoutAGapAndNameTheUnknownReferrer) {
  MapGraph g({{"http://a/1", 5}, {"http://a/style.css", 4}, {"-", 3}, {"http://a/app.jsp", 2}}, {});
  const Sides sides = RowsOf(Build(g.node), 600);
  ASSERT_EQ(sides.left.size(), 2u);
  EXPECT_EQ(sides.left[0].label, QStringLiteral("http://a/1"));
  EXPECT_EQ(sides.left[0].count, QStringLiteral("5"));
  EXPECT_EQ(sides.left[0].baseline, 68);
  EXPECT_EQ(sides.left[1].label, QStringLiteral("[somewhere]"));
  EXPECT_EQ(sides.left[1].count, QStringLiteral("3"));
  EXPECT_EQ(sides.left[1].baseline, 89);
  EXPECT_EQ(sides.left[0].labelX, 120);
  // The count ends at 110: "5" is 5.5 pixels wide at size 11.
  EXPECT_EQ(sides.left[0].countX, 104);
}

TEST(QXWayPointLayout, RightSideIsMirrored) {
  MapGraph g({}, {{"http://a/next", 7}});
  const Sides sides = RowsOf(Build(g.node), 600);
  ASSERT_EQ(sides.right.size(), 1u);
  const Row &row = sides.right[0];
  // "http://a/next" is 13 characters, 71.5 pixels at size 11: it ends at W - 120.
  EXPECT_EQ(row.labelX, 408);
  EXPECT_EQ(row.countX, 600 - 110);
  EXPECT_EQ(row.share, QRectF(550, 68 - 14, 30, 14));
  EXPECT_EQ(row.rest.width(), 0);
  EXPECT_EQ(row.rest.right(), 580);
}

TEST(QXWayPointLayout, EachSideStopsTwentyPixelsAboveTheBottom) {
  std::vector<Neighbour> many;
  for (int i = 0; i < 30; ++i)
    many.push_back({"http://a/" + std::to_string(i), 30 - i});
  MapGraph g(many, many);
  const struct {
    int height;
    size_t rows;
  } cases[] = {
      {50, 1},             // shorter than y0 + 20: the first row all the same
      {100, 1},            // the next baseline 89 lies below 80
      {108, 1},  {109, 2}, // 89 is not below 89; the third at 110 is
      {400, 15},           // the 15th row at 362, the next would be at 383
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.height);
    const Sides sides = RowsOf(Build(g.node, QSize(600, c.height)), 600);
    EXPECT_EQ(sides.left.size(), c.rows);
    EXPECT_EQ(sides.right.size(), c.rows);
  }
}

TEST(QXWayPointLayout, SortedRowsEndWithTheHundredAndFirstEntryDictionaryRowsDoNot) {
  // 102 neighbours: the first 101 with 2 links, the last, a page, with one.
  std::vector<Neighbour> many;
  for (int i = 0; i < 101; ++i)
    many.push_back({"http://a/" + std::to_string(i) + ".gif", 2});
  many.push_back({"http://a/last", 1});
  MapGraph g(many, {});
  EXPECT_TRUE(RowsOf(Build(g.node), 600).left.empty());
  const Sides dictionaryRows = RowsOf(Build(g.node, kSize, false, QXWayPointLayout::RowSource::Dictionaries), 600);
  ASSERT_EQ(dictionaryRows.left.size(), 1u);
  EXPECT_EQ(dictionaryRows.left[0].label, QStringLiteral("http://a/last"));
  EXPECT_EQ(dictionaryRows.left[0].share.width(), 1); // 1 of 203 floors at 5 %
}

TEST(QXWayPointLayout, EqualCountsKeepLinkOrderAndDictionaryRowsKeepDictionaryOrder) {
  MapGraph g({{"http://a/b", 1}, {"http://a/c", 3}, {"http://a/d", 1}}, {});
  const Sides sorted = RowsOf(Build(g.node), 600);
  ASSERT_EQ(sorted.left.size(), 3u);
  EXPECT_EQ(sorted.left[0].label, QStringLiteral("http://a/c"));
  EXPECT_EQ(sorted.left[1].label, QStringLiteral("http://a/b"));
  EXPECT_EQ(sorted.left[2].label, QStringLiteral("http://a/d"));
  const Sides byDict = RowsOf(Build(g.node, kSize, false, QXWayPointLayout::RowSource::Dictionaries), 600);
  ASSERT_EQ(byDict.left.size(), 3u);
  EXPECT_EQ(byDict.left[0].label, QStringLiteral("http://a/b"));
  EXPECT_EQ(byDict.left[1].label, QStringLiteral("http://a/c"));
  EXPECT_EQ(byDict.left[1].share.width(), sorted.left[0].share.width());
}

TEST(QXWayPointLayout, TextsWiderThanTheirRoomAreShortened) {
  // Title room W - 100 = 70 pixels at 7 per character: "http://s/p" is exactly as wide and
  // is shortened all the same.
  MapGraph g({{"http://a/a-rather-long-address-of-a-previous-page", 1}}, {});
  const QXWayPointDrawing drawing = Build(g.node, QSize(170, 400));
  EXPECT_EQ(drawing.ops[2].text, QStringLiteral("http://..."));
  EXPECT_EQ(Build(g.node, QSize(171, 400)).ops[2].text, QStringLiteral("http://s/p"));
  // colW = Int(4 x 170 / 9) = 75 leaves no room for a label: "..." alone.
  const Sides sides = RowsOf(drawing, 170);
  ASSERT_EQ(sides.left.size(), 1u);
  EXPECT_EQ(sides.left[0].label, QStringLiteral("..."));
}
