#include "charts/chartingPicture.h"

#include "ChartShapes.h"
#include "FixedTextMeasurer.h"
#include "charts/QXChartTable.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace {

constexpr uint32_t kEntryColour = 0x123456;

class ChartModel : public ::testing::Test {
protected:
  ChartModel() {
    m.SetReferenceGraphics(&g);
    m.yFormat = QStringLiteral("#####");
    m.chartType = 1;
    m.showValues = true;
    m.title = QStringLiteral("Chart");
    m.SetWidthAndHeight(600, 400);
  }

  void Add(std::initializer_list<double> values) {
    for (double v : values)
      m.addColoredValue(v, QStringLiteral("c"), QXColor{kEntryColour}, QStringLiteral("t"));
  }
  // n entries from `top` down in steps of `step`, captioned by their index of addition.
  void AddFalling(int n, double top, double step) {
    for (int i = 0; i < n; ++i)
      m.addColoredValue(top - i * step, QString::number(i), QXColor{kEntryColour}, QStringLiteral("tag %1").arg(i));
  }
  // The bars (or markers) of the entries: rectangles in the entries' own colour.
  std::vector<RectShape> Bars() const {
    std::vector<RectShape> bars;
    for (const RectShape &r : ShapesOf<RectShape>(m.Chart2D()))
      if (r.FillColor == kEntryColour && r.Fill > 0)
        bars.push_back(r);
    return bars;
  }
  std::vector<StringShape> IndexLabels() const {
    std::vector<StringShape> labels;
    for (const StringShape &s : ShapesOf<StringShape>(m.Chart2D()))
      if (s.FillColor == 0x222222)
        labels.push_back(s);
    return labels;
  }
  // Legend rows: the bold black index labels "[nnn]" (grid labels are not bold).
  std::vector<StringShape> LegendLabels() const {
    std::vector<StringShape> rows;
    for (const StringShape &s : ShapesOf<StringShape>(m.Chart2D()))
      if (s.Bold && s.FillColor == 0x000000 && s.Text.startsWith(QLatin1Char('[')))
        rows.push_back(s);
    return rows;
  }

  FixedTextMeasurer g;
  chartingPicture m;
};

TEST_F(ChartModel, EntriesAreTrimmedAndSplitIntoComponents) {
  m.addColoredValue(12.0, QStringLiteral(" caption "), QXColor{0xEF4322}, QStringLiteral(" tag "));
  ASSERT_EQ(m.GetNrOfValues(), 1.0);
  EXPECT_EQ(m.Value(0), 12.0);
  EXPECT_EQ(m.Caption(0), QStringLiteral("caption"));
  EXPECT_EQ(m.Tag(0), QStringLiteral("tag"));
  EXPECT_EQ(m.Color(0).rgb, 0xEF4322u);

  m.SetBarWidth(30);
  m.SaveWidthAndHeight();
  m.clearValues();
  EXPECT_EQ(m.GetNrOfValues(), 0.0);
  EXPECT_EQ(m.chartType, 1);
  EXPECT_EQ(m.title, QStringLiteral("Chart"));
  EXPECT_EQ(m.myBarWidth, 30);
  EXPECT_EQ(m.chartWidth, 600.0);
  EXPECT_EQ(m.SavedSizeCount(), 1);
}

TEST_F(ChartModel, SortKeepsEveryEntryWithItsCaptionColourAndTag) {
  m.addColoredValue(5, QStringLiteral("five"), QXColor{0x050505}, QStringLiteral("t5"));
  m.addColoredValue(9, QStringLiteral("nine"), QXColor{0x090909}, QStringLiteral("t9"));
  m.addColoredValue(7, QStringLiteral("seven"), QXColor{0x070707}, QStringLiteral("t7"));
  m.SortValues();
  const char *captions[] = {"nine", "seven", "five"};
  const double values[] = {9, 7, 5};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(m.Value(i), values[i]);
    EXPECT_EQ(m.Caption(i), QLatin1String(captions[i]));
    EXPECT_EQ(m.Tag(i), QStringLiteral("t%1").arg(int(values[i])));
    EXPECT_EQ(m.Color(i).rgb, uint32_t(values[i]) * 0x010101u);
  }
}

TEST_F(ChartModel, SimpleSortKeepsTiesInOrderAndTouchesOnlyItsRange) {
  m.addColoredValue(3, QStringLiteral("A"), QXColor{}, QStringLiteral("A"));
  m.addColoredValue(3, QStringLiteral("B"), QXColor{}, QStringLiteral("B"));
  m.addColoredValue(5, QStringLiteral("C"), QXColor{}, QStringLiteral("C"));
  m.addColoredValue(9, QStringLiteral("D"), QXColor{}, QStringLiteral("D"));
  m.DoSimpleSort(0, 2);
  QString order;
  for (int i = 0; i < 4; ++i)
    order += m.Caption(i);
  EXPECT_EQ(order, QStringLiteral("CABD"));

  m.clearValues();
  m.addColoredValue(8, QStringLiteral("first"), QXColor{}, QString());
  m.addColoredValue(8, QStringLiteral("second"), QXColor{}, QString());
  m.addColoredValue(4, QStringLiteral("third"), QXColor{}, QString());
  m.SortValues();
  EXPECT_EQ(m.Caption(0), QStringLiteral("first"));
  EXPECT_EQ(m.Caption(1), QStringLiteral("second"));
}

TEST_F(ChartModel, LongSortWithTiesKeepsArraysAligned) {
  // Enough entries for partitioning and heap sort; many ties; caption and tag name the value.
  QRandomGenerator random(20240611);
  for (int i = 0; i < 5000; ++i) {
    const int v = int(random.bounded(40));
    m.addColoredValue(v, QString::number(v), QXColor{uint32_t(v)}, QStringLiteral("v%1").arg(v));
  }
  m.GetChart2D(0); // a layout sorts first
  for (int i = 0; i < m.Count(); ++i) {
    ASSERT_EQ(m.Caption(i), QString::number(int(m.Value(i)))) << i;
    ASSERT_EQ(m.Tag(i), QStringLiteral("v%1").arg(int(m.Value(i)))) << i;
    ASSERT_EQ(m.Color(i).rgb, uint32_t(m.Value(i))) << i;
    if (i > 0) {
      ASSERT_GE(m.Value(i - 1), m.Value(i)) << i;
    }
  }
  // Entries added after a layout are sorted in by the next one.
  m.addColoredValue(100, QStringLiteral("100"), QXColor{100}, QStringLiteral("v100"));
  m.GetChart2D(0);
  EXPECT_EQ(m.Caption(0), QStringLiteral("100"));
}

TEST_F(ChartModel, ValueTierColours) {
  struct Row {
    double value;
    uint32_t colour;
  } rows[] = {{61, 0x008040}, {60, 0x183C77}, {30, 0x183C77}, {29.9, 0xFF0000}, {-5, 0xFF0000}};
  for (const Row &row : rows)
    Add({row.value});
  m.myMaxValue = 100;
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(rows[i].value);
    EXPECT_EQ(m.GetAutoColorForIndex(i).rgb, rows[i].colour);
  }
}

TEST_F(ChartModel, SizeStackIsLastInFirstOut) {
  m.SaveWidthAndHeight();
  m.SetWidthAndHeight(800, 1000);
  m.SaveWidthAndHeight();
  m.SetWidthAndHeight(500, 300);
  m.RestoreWidthAndHeight();
  EXPECT_EQ(m.chartWidth, 800.0);
  m.RestoreWidthAndHeight();
  EXPECT_EQ(m.chartWidth, 600.0);
  EXPECT_EQ(m.chartHeight, 400);
  EXPECT_EQ(m.SavedSizeCount(), 0);
  m.RestoreWidthAndHeight(); // an empty stack changes nothing
  EXPECT_EQ(m.chartWidth, 600.0);
}

TEST_F(ChartModel, SlotWidths) {
  EXPECT_EQ(m.GetBarWidth(), 50.0);
  m.SetBarWidth(30);
  EXPECT_EQ(m.GetBarWidth(), 30.0);
  // Fit all, after a layout with labels "10000".."0" (label area 30): the slots share the
  // room from the first slot's start (50) to the band's right edge (570) less one pixel.
  m.SetBarWidth(-1);
  AddFalling(4, 10000, 100);
  m.GetChart2D(0);
  ASSERT_EQ(m.myTagAreaOffset, 30);
  EXPECT_DOUBLE_EQ(m.GetBarWidth(), 519.0 / 4);
  m.clearValues();
  EXPECT_DOUBLE_EQ(m.GetBarWidth(), 519.0);
  Add({1});
  EXPECT_DOUBLE_EQ(m.GetBarWidth(), 519.0);
}

TEST_F(ChartModel, ScrollExtent) {
  AddFalling(20, 10000, 100);
  // Measured before any layout: the label area is taken for the current entries.
  EXPECT_EQ(m.GetTotalWidth(), 480); // the last bar ends at 1049.5, the band at 570
  m.clearValues();
  AddFalling(10, 10000, 100);
  EXPECT_EQ(m.GetTotalWidth(), 0); // everything fits: never below 0
  m.SetBarWidth(-1);
  AddFalling(300, 10000, 10);
  EXPECT_EQ(m.GetTotalWidth(), 0);
  m.SetWidthAndHeight(0, 400);
  EXPECT_EQ(m.GetTotalWidth(), 0);
  EXPECT_EQ(m.GetBarWidth(), 0.0);
  m.chartType = 2;
  m.SetWidthAndHeight(600, 400);
  EXPECT_EQ(m.GetTotalWidth(), 600);
}

// Bars drawn at the largest scroll offset and when fitting all: the last entry is always
// reachable, the first at offset 0, for bar and line charts.
TEST_F(ChartModel, ScrollingAndFitAllReachTheLastEntry) {
  struct Row {
    int entries;
    int barWidth;
    int width;
  } rows[] = {{20, 0, 600}, {20, 60, 600}, {21, 37, 611}, {500, 20, 774}, {3, 100, 300}, {100000, 50, 584}};
  for (int type : {1, 3}) {
    for (const Row &row : rows) {
      SCOPED_TRACE(QStringLiteral("type %1, %2 entries, slot %3, width %4")
                       .arg(type)
                       .arg(row.entries)
                       .arg(row.barWidth)
                       .arg(row.width)
                       .toStdString());
      m.clearValues();
      m.chartType = type;
      m.showValues = true;
      m.SetWidthAndHeight(row.width, 400);
      m.SetBarWidth(row.barWidth);
      AddFalling(row.entries, 1000000, 1);
      const int32_t extent = m.GetTotalWidth();
      ASSERT_GT(extent, 0);
      m.GetChart2D(-extent);
      std::vector<StringShape> labels = IndexLabels();
      ASSERT_FALSE(labels.empty());
      // A line chart labels only left ends of segments: its last point is the second last label + 1.
      const int lastLabelled = labels.back().Text.mid(1, labels.back().Text.size() - 2).toInt();
      EXPECT_EQ(lastLabelled, type == 1 ? row.entries - 1 : row.entries - 2);
      // The smallest such offset: one pixel less leaves the last entry out.
      m.GetChart2D(-(extent - 1));
      labels = IndexLabels();
      const int lastBefore = labels.empty() ? -1 : labels.back().Text.mid(1, labels.back().Text.size() - 2).toInt();
      EXPECT_LT(lastBefore, lastLabelled);
      m.GetChart2D(0);
      ASSERT_FALSE(IndexLabels().empty());
      EXPECT_EQ(IndexLabels().front().Text, QStringLiteral("[000]"));

      m.SetBarWidth(-1);
      if (row.entries <= 500) {
        EXPECT_EQ(m.GetTotalWidth(), 0);
        m.GetChart2D(0);
        EXPECT_EQ(int(IndexLabels().size()), type == 1 ? row.entries : row.entries - 1);
      }
    }
  }
}

TEST_F(ChartModel, EmptyChartsShowTheirFrameAndMessage) {
  const Group2D &group = m.GetChart2D(0);
  ASSERT_EQ(group.Count(), 15);
  const auto rects = ShapesOf<RectShape>(group);
  EXPECT_EQ(rects[0].FillColor, 0xAACCE9u);
  EXPECT_EQ(rects[0].X, 300);
  EXPECT_EQ(rects[0].Y, 200);
  EXPECT_EQ(rects[0].Width, 600);
  EXPECT_EQ(rects[0].Height, 400);
  EXPECT_EQ(rects[1].FillColor, 0x646464u);
  EXPECT_EQ(rects[1].Y, 12);
  EXPECT_EQ(rects[1].Height, 24);
  const auto texts = ShapesOf<StringShape>(group);
  EXPECT_EQ(texts[0].Text, QStringLiteral("Chart"));
  EXPECT_EQ(texts[0].FillColor, 0xFFFFFFu);
  EXPECT_EQ(texts[0].X, 35 / 2.0 + 20); // five characters of 7 pixels at size 11
  EXPECT_EQ(texts[0].Y, 15);
  // Grid labels of 5.0, 3.75, 2.5, 1.25 and 0.0 by "#####", top line first.
  const std::vector<QString> labels = {texts[1].Text, texts[2].Text, texts[3].Text, texts[4].Text, texts[5].Text};
  EXPECT_EQ(labels, (std::vector<QString>{QStringLiteral("5"), QStringLiteral("4"), QStringLiteral("3"),
                                          QStringLiteral("1"), QStringLiteral("0")}));
  EXPECT_EQ(texts[6].Text, QStringLiteral("No data available."));
  EXPECT_EQ(texts[6].TextSize, 21);
  EXPECT_EQ(texts[6].X, 300);
  EXPECT_EQ(texts[6].Y, 400 - 85);
  // The axis spans the grid with a negative height.
  const RectShape &axis = rects.back();
  EXPECT_EQ(axis.Width, 1);
  EXPECT_EQ(axis.Height, 44 - 230);
  EXPECT_EQ(axis.X, 1.5 * m.myTagAreaOffset);

  m.chartType = 2;
  const Group2D &pie = m.GetChart2D(0);
  ASSERT_EQ(pie.Count(), 4);
  EXPECT_EQ(ShapesOf<StringShape>(pie).back().Y, 400 - 75);
}

TEST_F(ChartModel, ScaleAndGrid) {
  struct Row {
    std::vector<double> values;
    int height;
    int lines;
    double max;
    std::vector<const char *> labels;
  } rows[] = {
      {{7, 3}, 400, 1, 7, {"7", "0"}},
      {{100, 50}, 500, 4, 100, {"100", "75", "50", "25", "0"}},
      {{0, 0}, 400, 1, 0.00001, {"0", "0"}},
      {{-4, -2}, 400, 1, -2, {"-2", "0"}},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.labels.front());
    m.clearValues();
    for (double v : row.values)
      Add({v});
    m.SetWidthAndHeight(600, row.height);
    m.GetChart2D(0);
    EXPECT_EQ(m.numberOfLines, row.lines);
    EXPECT_DOUBLE_EQ(m.myMaxValue, row.max);
    EXPECT_DOUBLE_EQ(m.myVerticalScale, (row.height - 214) / (m.myMaxValue - m.myMinValue));
    EXPECT_EQ(m.bottomOfChart, row.height - 170);
    const auto texts = ShapesOf<StringShape>(m.Chart2D());
    for (size_t k = 0; k < row.labels.size(); ++k)
      EXPECT_EQ(texts[k + 1].Text, QLatin1String(row.labels[k]));
  }
  // chartHeight 500, four intervals: grid lines at 44, 115.5, 187, 258.5 and 330.
  m.clearValues();
  Add({100, 50});
  m.SetWidthAndHeight(600, 500);
  m.GetChart2D(0);
  std::vector<double> ys;
  for (const RectShape &r : ShapesOf<RectShape>(m.Chart2D()))
    if (r.Height == 1)
      ys.push_back(r.Y);
  EXPECT_EQ(ys, (std::vector<double>{44, 115.5, 187, 258.5, 330}));
  EXPECT_EQ(m.topOfChart, 44);
  EXPECT_EQ(m.bottomOfChart, 330);
}

TEST_F(ChartModel, LegendRowsColumnsAndShortenedTags) {
  AddFalling(40, 10000, 1);
  m.GetChart2D(0);
  Group2D legend;
  g.SetTextSize(9); // a line of 11 pixels: 170 / 16.5 - 1 gives 9 rows per column
  int rows = 0;
  while (m.DrawLegendEntry(legend, rows, rows))
    ++rows;
  EXPECT_EQ(rows, 18);
  const auto texts = ShapesOf<StringShape>(legend);
  ASSERT_EQ(texts.size(), 54u);
  // Row 0: caption from x0 + 100, value ending at x0 + 80, index label from x0 = 40.
  EXPECT_EQ(texts[0].Text, QStringLiteral("tag 0"));
  EXPECT_EQ(texts[0].X, 140 + 25 / 2.0);
  EXPECT_EQ(texts[1].Text, QStringLiteral("10000"));
  EXPECT_EQ(texts[1].X, 120 - 25 / 2.0);
  EXPECT_EQ(texts[2].Text, QStringLiteral("[000]"));
  EXPECT_EQ(texts[2].X, 40 + 25 / 2.0);
  EXPECT_EQ(texts[2].Y, 230 + 3 * 11);
  EXPECT_TRUE(texts[2].Bold);
  EXPECT_EQ(texts[2].TextSize, 9);
  // Row 9 opens the right column at x0 = 300, level with row 0.
  EXPECT_EQ(texts[29].Text, QStringLiteral("[009]"));
  EXPECT_EQ(texts[29].X, 300 + 25 / 2.0);
  EXPECT_EQ(texts[29].Y, texts[2].Y);
  EXPECT_EQ(texts[5].Y - texts[2].Y, 16.5);

  // Tags are shortened strictly to 600 / 2 - 160 = 140 pixels.
  m.clearValues();
  m.addColoredValue(1, QString(), QXColor{}, QString(28, QLatin1Char('x')));
  m.addColoredValue(1, QString(), QXColor{}, QString(27, QLatin1Char('y')));
  Group2D shortened;
  ASSERT_TRUE(m.DrawLegendEntry(shortened, 0, 0));
  ASSERT_TRUE(m.DrawLegendEntry(shortened, 1, 1));
  EXPECT_EQ(ShapesOf<StringShape>(shortened)[0].Text, QString(25, QLatin1Char('x')) + QStringLiteral("..."));
  EXPECT_EQ(ShapesOf<StringShape>(shortened)[3].Text, QString(27, QLatin1Char('y')));

  // A pie's band of 150 holds 8 rows per column.
  m.chartType = 2;
  m.GetChart2D(0);
  Group2D pieLegend;
  g.SetTextSize(9);
  EXPECT_TRUE(m.DrawLegendEntry(pieLegend, 0, 15));
  EXPECT_FALSE(m.DrawLegendEntry(pieLegend, 0, 16));
}

TEST_F(ChartModel, BarsInTheBandWithIndexLabelsAndLegend) {
  // Labels "10000".."0" make a label area of 30; slot 60 on a chart 600 wide.
  AddFalling(20, 10000, 100);
  m.SetBarWidth(60);
  m.GetChart2D(0);
  ASSERT_EQ(m.myTagAreaOffset, 30);
  const auto bars = Bars();
  ASSERT_EQ(bars.size(), 8u); // bar 7 ends at 530; bar 8 would end at 590, past 570
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(bars[i].X, 60 * i + 89);
    EXPECT_EQ(bars[i].Width, 42);
    const int h = int((10000 - 100 * i) * (186 / 10000.0));
    EXPECT_EQ(bars[i].Height, -h);
    EXPECT_EQ(bars[i].Y, 230 - h / 2.0);
  }
  const auto labels = IndexLabels();
  ASSERT_EQ(labels.size(), 8u);
  EXPECT_EQ(labels[7].Text, QStringLiteral("[007]"));
  EXPECT_EQ(labels[7].X, 509);
  EXPECT_EQ(labels[7].TextSize, 11); // slots over 50 get size 11
  EXPECT_TRUE(labels[7].Bold);
  EXPECT_EQ(labels[7].Y, 230 + 1.5 * 13);
  // Only the first row's capacity is measured at size 11 (7 rows a column); the later rows'
  // at size 9 (9 rows a column), so the legend holds 18 rows.
  const auto legend = LegendLabels();
  ASSERT_EQ(legend.size(), 18u);
  EXPECT_EQ(legend.front().Text, QStringLiteral("[000]"));
  EXPECT_EQ(legend.back().Text, QStringLiteral("[017]"));

  // Slot 50: labels at size 9; scrolled by 100 the first two bars leave and the legend follows.
  m.SetBarWidth(0);
  m.GetChart2D(-100);
  const auto scrolled = IndexLabels();
  EXPECT_EQ(scrolled.front().Text, QStringLiteral("[002]"));
  EXPECT_EQ(scrolled.front().TextSize, 9);
  EXPECT_EQ(scrolled.front().X, 50 * 2 + 82 - 100);
  EXPECT_EQ(LegendLabels().front().Text, QStringLiteral("[002]"));
  // Scrolled past everything: frame only, no legend.
  m.GetChart2D(-5000);
  EXPECT_TRUE(Bars().empty());
  EXPECT_TRUE(LegendLabels().empty());
}

TEST_F(ChartModel, BarEdgeCases) {
  // Zero and negative values: a flat bar on the base line, a bar hanging below it.
  Add({10, 0, -5});
  m.GetChart2D(0);
  auto bars = Bars();
  ASSERT_EQ(bars.size(), 3u);
  EXPECT_EQ(bars[1].Height, 0);
  EXPECT_EQ(bars[1].Y, m.bottomOfChart);
  EXPECT_GT(bars[2].Height, 0);
  EXPECT_GT(bars[2].Y, m.bottomOfChart);

  // Automatic colours by value tier.
  m.useAutoColors = true;
  m.GetChart2D(0);
  std::vector<uint32_t> tiers;
  for (const RectShape &r : ShapesOf<RectShape>(m.Chart2D()))
    if (r.Width == 35)
      tiers.push_back(r.FillColor);
  EXPECT_EQ(tiers, (std::vector<uint32_t>{0x008040, 0xFF0000, 0xFF0000}));

  // Fitting 100,000 entries into 600 pixels: slots under a pixel draw no entries, only the
  // legend from the first entry, so the group stays small.
  m.clearValues();
  AddFalling(100000, 1000000, 1);
  m.SetBarWidth(-1);
  for (int type : {1, 3}) {
    m.chartType = type;
    const Group2D &group = m.GetChart2D(0);
    EXPECT_LT(group.Count(), 100) << type;
    EXPECT_TRUE(IndexLabels().empty()) << type;
    ASSERT_FALSE(LegendLabels().empty()) << type;
    EXPECT_EQ(LegendLabels().front().Text, QStringLiteral("[000]")) << type;
  }
  m.SetBarWidth(0);

  // A plot of no height (a short window) keeps the frame: no grid turned over, no bars.
  for (int height : {214, 100, 0}) {
    m.SetWidthAndHeight(600, height);
    for (int type : {1, 3}) {
      m.chartType = type;
      const Group2D &group = m.GetChart2D(0);
      EXPECT_EQ(group.Count(), 3) << height << " " << type;
    }
  }
}

TEST_F(ChartModel, PieGeometryAndSlices) {
  m.chartType = 2;
  Add({5});
  m.GetChart2D(0);
  EXPECT_EQ(m.myTagAreaOffset, 0);
  EXPECT_EQ(m.bottomOfChart, 250);
  auto arcs = ShapesOf<ArcShape>(m.Chart2D());
  ASSERT_EQ(arcs.size(), 1u);
  const double pi = std::numbers::pi;
  // 600 x 400: diameter 210 around (315, 137); the one slice stops just short of a full circle
  // and is pushed 10 pixels to the left.
  EXPECT_EQ(arcs[0].Width, 210);
  EXPECT_EQ(arcs[0].Height, 210);
  EXPECT_EQ(arcs[0].StartAngle, 0);
  EXPECT_DOUBLE_EQ(arcs[0].ArcAngle, 2 * pi * 0.99999);
  EXPECT_NEAR(arcs[0].X, 305, 0.01);
  EXPECT_NEAR(arcs[0].Y, 137, 0.01);
  EXPECT_EQ(arcs[0].Segments, 50);
  EXPECT_EQ(arcs[0].FillColor, kEntryColour);
  auto labels = IndexLabels();
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_LT(labels[0].X, 315 - 210 / 1.9);
  EXPECT_EQ(LegendLabels().size(), 1u);

  // Two equal entries: two half circles, pushed down and up.
  m.clearValues();
  Add({4, 4});
  m.GetChart2D(0);
  arcs = ShapesOf<ArcShape>(m.Chart2D());
  ASSERT_EQ(arcs.size(), 2u);
  EXPECT_DOUBLE_EQ(arcs[0].ArcAngle, pi);
  EXPECT_DOUBLE_EQ(arcs[1].StartAngle, pi);
  EXPECT_NEAR(arcs[0].Y, 147, 1e-9);
  EXPECT_NEAR(arcs[1].Y, 127, 1e-9);
  EXPECT_EQ(IndexLabels().size(), 2u);

  // A slice of exactly 1/320 is drawn, one of exactly 1/90 gets no label.
  m.clearValues();
  Add({319, 1});
  m.GetChart2D(0);
  EXPECT_EQ(ShapesOf<ArcShape>(m.Chart2D()).size(), 2u);
  m.clearValues();
  Add({89, 1});
  m.GetChart2D(0);
  EXPECT_EQ(IndexLabels().size(), 1u);

  // Totals beyond 32 bits stay exact.
  m.clearValues();
  Add({3e9, 1e9});
  m.GetChart2D(0);
  arcs = ShapesOf<ArcShape>(m.Chart2D());
  ASSERT_EQ(arcs.size(), 2u);
  EXPECT_DOUBLE_EQ(arcs[0].ArcAngle, 1.5 * pi);
  EXPECT_DOUBLE_EQ(arcs[1].ArcAngle, 0.5 * pi);
}

TEST_F(ChartModel, PiesWithoutSlices) {
  m.chartType = 2;
  struct Row {
    const char *name;
    std::vector<double> values;
  } rows[] = {{"zeros", {0, 0, 0}}, {"negative", {-1, -2}}, {"400 thin slices", std::vector<double>(400, 1.0)}};
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    m.clearValues();
    for (double v : row.values)
      Add({v});
    m.GetChart2D(0);
    EXPECT_TRUE(ShapesOf<ArcShape>(m.Chart2D()).empty());
    EXPECT_EQ(LegendLabels().size(), std::min<size_t>(row.values.size(), 16));
    EXPECT_EQ(LegendLabels().front().Text, QStringLiteral("[000]"));
  }
}

TEST_F(ChartModel, LineSegmentsMarkersAndLabels) {
  m.chartType = 3;
  Add({8, 4});
  m.GetChart2D(0);
  const Group2D &group = m.Chart2D();
  // Frame: background, header, title, 2 grid labels and lines, axis; then line, markers, label.
  ASSERT_EQ(group.Count(), 8 + 4 + 6);
  const auto *line = std::get_if<CurveShape>(&group.Item(8));
  ASSERT_NE(line, nullptr);
  const auto *left = std::get_if<RectShape>(&group.Item(9));
  const auto *right = std::get_if<RectShape>(&group.Item(10));
  ASSERT_TRUE(left && right);
  EXPECT_EQ(line->X, left->X);
  EXPECT_EQ(line->Y, left->Y);
  EXPECT_EQ(line->X2, right->X);
  EXPECT_EQ(line->Y2, right->Y);
  EXPECT_EQ(left->Y, m.topOfChart); // the largest value reaches the top line
  EXPECT_EQ(right->Y, m.bottomOfChart - int(4 * m.myVerticalScale));
  EXPECT_EQ(left->Width, 4);
  EXPECT_EQ(left->Height, -4);
  EXPECT_EQ(left->Fill, 0);
  EXPECT_EQ(left->Border, 100);
  EXPECT_EQ(left->BorderColor, kEntryColour);
  EXPECT_EQ(right->X - left->X, 50);
  const auto labels = IndexLabels();
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0].Text, QStringLiteral("[000]"));
  EXPECT_EQ(LegendLabels().size(), 2u);

  // One entry: its marker, label and legend row.
  m.clearValues();
  Add({7});
  m.GetChart2D(0);
  EXPECT_TRUE(ShapesOf<CurveShape>(m.Chart2D()).empty());
  int markers = 0;
  for (const RectShape &r : ShapesOf<RectShape>(m.Chart2D()))
    markers += r.Fill == 0 && r.BorderColor == kEntryColour ? 1 : 0;
  EXPECT_EQ(markers, 1);
  EXPECT_EQ(IndexLabels().size(), 1u);
  EXPECT_EQ(LegendLabels().size(), 1u);

  // Automatic colours: each marker its own tier, each line its left entry's.
  m.clearValues();
  Add({100, 10});
  m.useAutoColors = true;
  m.GetChart2D(0);
  EXPECT_EQ(ShapesOf<CurveShape>(m.Chart2D())[0].BorderColor, 0x008040u);
  const auto rects = ShapesOf<RectShape>(m.Chart2D());
  EXPECT_EQ(rects[rects.size() - 1].BorderColor, 0xFF0000u);
}

} // namespace

namespace {

// A table as the results window keeps one: values and texts by index.
class Table : public QXChartTable {
public:
  std::vector<double> values;
  std::vector<QString> texts;
  double Value(int index) const override { return values[size_t(index)]; }
  QString Text(int index) const override { return texts[size_t(index)]; }
};

} // namespace

TEST_F(ChartModel, ATablesEntriesChartAsTheSameEntriesAddedOneByOne) {
  // 300 entries in key order; the chart shows every third, highest value first.
  auto table = std::make_shared<Table>();
  for (int i = 0; i < 300; ++i) {
    table->values.push_back(double((i * 37) % 101));
    table->texts.push_back(QStringLiteral(" key %1 ").arg(i));
  }
  auto order = std::make_shared<std::vector<int>>();
  for (int i = 0; i < 300; i += 3)
    order->push_back(i);
  std::stable_sort(order->begin(), order->end(),
                   [&](int a, int b) { return table->values[size_t(a)] > table->values[size_t(b)]; });
  chartingPicture own;
  own.SetReferenceGraphics(&g);
  own.yFormat = m.yFormat;
  own.showValues = true;
  own.title = m.title;
  own.SetWidthAndHeight(600, 400);
  for (const int i : *order)
    own.addColoredValue(table->values[size_t(i)], table->texts[size_t(i)], QXColor{kEntryColour},
                        table->texts[size_t(i)]);
  m.SetTableValues(table, order, QXColor{kEntryColour});

  ASSERT_EQ(m.Count(), own.Count());
  EXPECT_EQ(m.ValueSum(), own.ValueSum());
  for (int i = 0; i < m.Count(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(m.Value(i), own.Value(i));
    EXPECT_EQ(m.Caption(i), own.Caption(i)); // without the blanks around it
    EXPECT_EQ(m.Tag(i), own.Tag(i));
    EXPECT_EQ(m.Color(i), own.Color(i));
  }
  for (const int32_t type : {1, 2, 3}) {
    SCOPED_TRACE(type);
    m.chartType = own.chartType = type;
    for (const int32_t shift : {0, -400}) {
      EXPECT_EQ(m.GetTotalWidth(), own.GetTotalWidth());
      EXPECT_EQ(m.GetChartImage(shift), own.GetChartImage(shift));
    }
  }

  // An entry added to a table's entries joins them; clearing lets the table go.
  m.addColoredValue(1.0, QStringLiteral("one more"), QXColor{0x010203}, QStringLiteral("tag"));
  ASSERT_EQ(m.Count(), own.Count() + 1);
  EXPECT_EQ(m.Caption(0), own.Caption(0));
  EXPECT_EQ(m.Caption(m.Count() - 1), QStringLiteral("one more"));
  EXPECT_EQ(m.Color(m.Count() - 1), QXColor{0x010203});
  EXPECT_EQ(m.ValueSum(), own.ValueSum() + 1.0);
  m.SetTableValues(table, order, QXColor{kEntryColour});
  m.clearValues();
  EXPECT_EQ(m.Count(), 0);
  EXPECT_EQ(m.ValueSum(), 0.0);
  // No table or no entries: an empty chart.
  m.SetTableValues(nullptr, order, QXColor{kEntryColour});
  EXPECT_EQ(m.Count(), 0);
  m.SetTableValues(table, std::make_shared<std::vector<int>>(), QXColor{kEntryColour});
  EXPECT_EQ(m.Count(), 0);
}
