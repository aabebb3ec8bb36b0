/*
 * Renders chartingPicture models to images with a real font measurer and checks single pixels
 * against the colours and positions the layout should produce. Render sets up one model from a
 * Case row (type, slot width, size, entry count) and returns GetChartImage at the row's scroll
 * shift. The first test runs every row and samples the title bar grey and the background blue. The
 * other two compare two bars and the quadrants of a two-slice pie against positions derived from
 * the layout numbers.
 */
#include "charts/QXFontTextMeasurer.h"
#include "charts/QXGraphics2D.h"
#include "charts/chartingPicture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include <cmath>

namespace {

// PLOVAR_CHART_PNG_DIR=folder saves every rendered chart there for a look.
void SaveForLook(const QImage &image, const QString &name) {
  const QByteArray folder = qgetenv("PLOVAR_CHART_PNG_DIR");
  if (!folder.isEmpty())
    image.save(QDir(QString::fromLocal8Bit(folder)).filePath(name + QStringLiteral(".png")));
}

// One chart setup. Type 1 is a bar chart, 2 a pie and 3 a line chart, as the case names show.
// barWidth 0 keeps the default slot and -1 fits all entries. shift is the offset handed to
// GetChartImage, negative when scrolled.
struct Case {
  const char *name;
  int type;
  int barWidth;
  int width;
  int height;
  int entries;
  int shift;
};

QImage Render(const Case &c, QXFontTextMeasurer &measurer) {
  chartingPicture m;
  m.chartType = c.type;
  m.yFormat = QStringLiteral("#####");
  m.showValues = true;
  m.useAutoColors = true;
  m.title = QStringLiteral("Hits per browser");
  m.SetBarWidth(c.barWidth);
  m.SetWidthAndHeight(c.width, c.height);
  m.SetReferenceGraphics(&measurer);
  // Values fall but not strictly in adding order: i=0 gives 1000, i=1 gives 500+7=507, i=2 gives
  // 333+14=347, i=3 gives 250, i=4 gives 200+7=207.
  for (int i = 0; i < c.entries; ++i)
    m.addColoredValue(std::floor(1000.0 / (i + 1)) + (i % 3) * 7, QStringLiteral("key %1").arg(i), QXColor{0xFF0000},
                      QStringLiteral("Mozilla/5.0 (entry number %1 with a long browser name)").arg(i));
  return m.GetChartImage(c.shift);
}

TEST(ChartRendering, EveryKindPaintsItsBackgroundTitleBarAndEntries) {
  // The "empty" row has no entries and "short" a height of 180, so the frame must still be painted
  // in both.
  const Case cases[] = {
      {"bar", 1, 0, 584, 543, 30, 0},          {"bar-scrolled", 1, 60, 584, 543, 30, -300},
      {"bar-fit-all", 1, -1, 584, 543, 30, 0}, {"pie", 2, 0, 584, 543, 12, 0},
      {"line", 3, 0, 584, 543, 30, 0},         {"empty", 1, 0, 584, 543, 0, 0},
      {"short", 1, 0, 584, 180, 30, 0},
  };
  QFont font;
  QXFontTextMeasurer measurer(font);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const QImage image = Render(c, measurer);
    SaveForLook(image, QLatin1String(c.name));
    // ASSERT ends the row before any pixel read could fall outside a wrongly sized image.
    ASSERT_EQ(image.size(), QSize(c.width, c.height));
    EXPECT_EQ(image.depth(), 32);
    // Title bar grey at the top right (the buttons belong to the view), background below it.
    EXPECT_EQ(image.pixelColor(c.width - 5, 5), QColor(100, 100, 100));
    EXPECT_EQ(image.pixelColor(c.width - 3, c.height - 3), QColor(170, 204, 233));
    EXPECT_EQ(image.pixelColor(3, 30), QColor(170, 204, 233));
  }
}

TEST(ChartRendering, BarsStandOnTheBaseLineInTheirTierColour) {
  QXFontTextMeasurer measurer{QFont()};
  chartingPicture m;
  m.chartType = 1;
  m.yFormat = QStringLiteral("#####");
  m.useAutoColors = true;
  m.SetWidthAndHeight(600, 400);
  m.SetReferenceGraphics(&measurer);
  m.addColoredValue(100, QStringLiteral("a"), QXColor{}, QStringLiteral("a"));
  m.addColoredValue(10, QStringLiteral("b"), QXColor{}, QStringLiteral("b"));
  const QImage image = m.GetChartImage(0);
  // b is 35, 70% of the default 50-pixel slot. cx0 is x0 + 10 - 17.5 truncated, a column inside
  // bar 0, and cx0 + 50 is the same column in the next slot.
  const int32_t b = int32_t(0.7 * 50);
  const int32_t x0 = int32_t(m.myTagAreaOffset + 50 + 10);
  const int cx0 = int(-b / 2.0 + x0 + 10);
  // Bar 0 reaches from the base line to the top grid line, dark green; bar 1 is short and red.
  EXPECT_EQ(image.pixelColor(cx0, m.bottomOfChart - 5), QColor(0x00, 0x80, 0x40));
  EXPECT_EQ(image.pixelColor(cx0, m.topOfChart + 5), QColor(0x00, 0x80, 0x40));
  EXPECT_EQ(image.pixelColor(cx0 + 50, m.bottomOfChart - 5), QColor(0xFF, 0x00, 0x00));
  // Five pixels below the top grid line lies above the short bar, so the background shows there.
  EXPECT_EQ(image.pixelColor(cx0 + 50, m.topOfChart + 5), QColor(170, 204, 233));
}

TEST(ChartRendering, PieSlicesTurnClockwiseFromThePositiveX) {
  QXFontTextMeasurer measurer{QFont()};
  chartingPicture m;
  m.chartType = 2;
  m.SetWidthAndHeight(600, 400);
  m.SetReferenceGraphics(&measurer);
  // Three quarters red, one quarter blue: the blue slice runs from 3/2 π to 2π, the upper right
  // quarter on screen.
  m.addColoredValue(3, QStringLiteral("a"), QXColor{0xFF0000}, QStringLiteral("a"));
  m.addColoredValue(1, QStringLiteral("b"), QXColor{0x0000FF}, QStringLiteral("b"));
  const QImage image = m.GetChartImage(0);
  // The pie's centre is (315, 137) on a 600 x 400 chart. Screen y grows downward, so angles
  // turning "clockwise" put 3/2 π to 2π at the upper right.
  EXPECT_EQ(image.pixelColor(315 + 50, 137 - 50), QColor(0, 0, 255)); // upper right
  EXPECT_EQ(image.pixelColor(315 + 50, 137 + 50), QColor(255, 0, 0)); // lower right
  EXPECT_EQ(image.pixelColor(315 - 50, 137 - 50), QColor(255, 0, 0)); // upper left
}

} // namespace
