// The frame every chart shares: background, title bar, value scale, grid, legend rows, the
// message of an empty chart, and the chart as a picture.
#include "charts/chartingPicture.h"

#include "app/shared/QXToolsFormat.h"
#include "charts/QXFontTextMeasurer.h"
#include "charts/QXGraphics2D.h"
#include "charts/QXTextMeasurer.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cassert>
#include <cmath>

namespace {

constexpr double kWrapWidth = 10000.0;
const QString kLineProbe = QStringLiteral("iIlL");

} // namespace

// With the fixed bands, a 400 pixel chart leaves 400 - 40 - 150 - 24 = 186; below 234 pixels the
// result is zero or less, and GetChart2D then draws no plot.
double chartingPicture::PlotHeight() const {
  return double(chartHeight) - 2.0 * myDrawingAreaMargin - myFooterLabelHeight - headerHeight;
}

void chartingPicture::PrepareFrame(bool measureLabels) {
  // Sorted first, because ComputeVerticalScale takes entry 0 as the largest value and the last
  // entry as the smallest.
  SortValues();
  yOffset = 10;
  headerHeight = 24;
  myDrawingAreaMargin = 20;
  myFooterLabelHeight = 150;
  myTagAreaOffset = 0;
  topOfChart = headerHeight + myDrawingAreaMargin;
  // Provisional: DrawChartLines moves it to the last grid line, one margin higher (400 high: 250,
  // then 230); pies keep this value.
  bottomOfChart = chartHeight - myFooterLabelHeight;
  ComputeVerticalScale();
  // GetChart2D passes false because DrawChartLines measures these labels itself; pies and plots
  // without height draw no grid, so their label area stays 0.
  if (!measureLabels || chartType == 2 || PlotHeight() <= 0.0 || !myReferenceGraphics)
    return;
  myReferenceGraphics->SetTextSize(9);
  double widest = -1.0;
  for (const QString &label : GridLabels())
    widest = std::max(widest, myReferenceGraphics->StringWidth(label));
  myTagAreaOffset = Int(widest) + 5;
}

void chartingPicture::ComputeVerticalScale() {
  if (Count() == 0) {
    myMaxValue = 5.0;
    myMinValue = 0.0;
    numberOfLines = 4;
  } else {
    // The entries are sorted: the first is the largest and the last the smallest.
    myMaxValue = std::max(-10000000.0, Value(0));
    // Capped at 0, so zero stays on the scale when every value is positive.
    myMinValue = std::min(0.0, Value(Count() - 1));
    if (myMaxValue == myMinValue)
      myMinValue = 0.0;
    // Only all-zero entries get here with both at 0; the tiny maximum keeps the division below
    // finite.
    if (myMaxValue == myMinValue)
      myMaxValue = 0.00001;
    numberOfLines = myMaxValue - myMinValue < 10.0 ? 1 : 4;
  }
  const double plot = PlotHeight();
  myVerticalScale = plot / (myMaxValue - myMinValue);
  myChartLineDelta = plot / numberOfLines;
}

std::vector<QString> chartingPicture::GridLabels() const {
  // Labels run from the top line down to 0, so label j belongs to grid line j counted from the
  // top; their values are parts of myMaxValue alone.
  std::vector<QString> labels;
  for (int32_t k = numberOfLines; k >= 0; --k)
    labels.push_back(QXTools::Format(k * (myMaxValue / numberOfLines), yFormat));
  return labels;
}

const Group2D &chartingPicture::GetChart2D(int32_t leftShift) {
  assert(myReferenceGraphics && "a layout needs a measuring context");
  myLeftShift = leftShift;
  PrepareFrame(/*measureLabels=*/false);
  // Replaced before drawing, so a reference returned by an earlier call now shows the new layout.
  myG2DGroup = Group2D();
  DrawGradient();
  DrawHeader();
  // A plot of no height (a short window or page) would turn bars and grid upside down: such a
  // bar or line chart keeps its frame only.
  const bool plotFits = PlotHeight() > 0.0;
  if (chartType != 2 && plotFits)
    DrawChartLines();
  // Shapes are placed by their centre, so the message sits midway between bottomOfChart and the
  // lower edge (400 high, after a grid: 315).
  if (Count() == 0) {
    StringShape message;
    message.Text = QStringLiteral("No data available.");
    message.TextSize = 21;
    message.X = chartWidth / 2;
    message.Y = (chartHeight + bottomOfChart) / 2.0;
    myG2DGroup.Append(message);
    return myG2DGroup;
  }
  switch (chartType) {
  case 1:
    if (plotFits)
      DrawBarChart();
    break;
  case 2:
    DrawPieChart();
    break;
  case 3:
    if (plotFits)
      DrawLineChart();
    break;
  default:
    break;
  }
  return myG2DGroup;
}

void chartingPicture::DrawGradient() {
  RectShape background;
  background.X = chartWidth / 2;
  background.Y = chartHeight / 2.0;
  background.Width = chartWidth;
  background.Height = chartHeight;
  background.FillColor = 0xAACCE9;
  myG2DGroup.Append(background);
}

void chartingPicture::DrawHeader() {
  RectShape bar;
  bar.X = chartWidth / 2;
  bar.Y = 12;
  bar.Width = chartWidth;
  bar.Height = headerHeight;
  bar.FillColor = 0x646464;
  myG2DGroup.Append(bar);

  myReferenceGraphics->SetTextSize(11);
  const double w = myReferenceGraphics->StringWidth(title);
  StringShape text;
  text.Text = title;
  text.FillColor = 0xFFFFFF;
  text.X = w / 2 + 20;
  text.Y = 15;
  myG2DGroup.Append(text);
}

void chartingPicture::DrawChartLines() {
  QXTextMeasurer &g = *myReferenceGraphics;
  g.SetTextSize(9);
  const std::vector<QString> labels = GridLabels();
  std::vector<double> widths;
  double widest = -1.0;
  for (const QString &label : labels) {
    widths.push_back(g.StringWidth(label));
    widest = std::max(widest, widths.back());
  }
  myTagAreaOffset = Int(widest) + 5;

  for (int32_t j = 0; j <= numberOfLines; ++j) {
    const double y = myChartLineDelta * j + headerHeight + myDrawingAreaMargin;
    // The drawers stand bars and points on these lines, so both follow the grid actually drawn.
    if (j == 0)
      topOfChart = Int(y);
    if (j == numberOfLines)
      bottomOfChart = Int(y);
    g.SetTextSize(9);
    StringShape label;
    label.Text = labels[size_t(j)];
    label.TextSize = 9;
    // Every label ends at myTagAreaOffset, so the widest one starts 5 pixels in.
    label.X = Int(myTagAreaOffset - widths[size_t(j)] / 2);
    label.Y = y;
    myG2DGroup.Append(label);

    RectShape line;
    // Each line runs from myTagAreaOffset plus half the margin to the width less half the margin:
    // 600 wide with a 40 pixel label area gives 50 to 590.
    line.X = (chartWidth - myTagAreaOffset) / 2 + myTagAreaOffset;
    line.Y = y;
    line.Width = chartWidth - myTagAreaOffset - myDrawingAreaMargin;
    line.Height = 1;
    line.FillColor = titleColor.rgb;
    myG2DGroup.Append(line);
  }

  RectShape axis;
  axis.X = 1.5 * myTagAreaOffset;
  axis.Y = bottomOfChart + (topOfChart - bottomOfChart) / 2.0;
  axis.Width = 1;
  axis.Height = topOfChart - bottomOfChart;
  axis.FillColor = titleColor.rgb;
  myG2DGroup.Append(axis);
}

bool chartingPicture::DrawLegendEntry(Group2D &group, int32_t index, int32_t row) {
  QXTextMeasurer &g = *myReferenceGraphics;
  const double band = double(chartHeight) - bottomOfChart;
  const double h = g.StringHeight(kLineProbe, kWrapWidth);
  // Rows per column are measured at the text size left by the last caller, with 1.5 lines per row
  // and one row spare: a 170 pixel band with 12 pixel lines gives 8, so rows 0 to 15 fit, and rows
  // 8 to 15 go in a second column starting at half the width.
  const int32_t rowsPerColumn = Int(band / (1.5 * h) - 1.0);
  if (rowsPerColumn <= 0 || row >= 2 * rowsPerColumn)
    return false;
  const double x0 = row < rowsPerColumn ? 40.0 : double(Int(chartWidth / 2));

  g.SetTextSize(9);
  const QString caption = g.TruncateStrict(Tag(index), Int(chartWidth / 2 - 160));
  const double h9 = g.StringHeight(kLineProbe, kWrapWidth);
  const int32_t q = row % rowsPerColumn;
  // Row q of its column lies 1.5*(q+1)+1.5 line heights below bottomOfChart.
  const double y = bottomOfChart + (1.5 * (q + 1) + 1.5) * h9;

  const auto text = [&](const QString &s, double x) {
    StringShape shape;
    shape.Text = s;
    shape.Bold = true;
    shape.TextSize = 9;
    shape.FillColor = 0x000000;
    shape.X = x;
    shape.Y = y;
    group.Append(shape);
  };
  const QString value = QXTools::Str(Value(index));
  const QString label = QXTools::Format(index, QStringLiteral("\\[000\\]"));
  // The index label starts at x0, the value ends at x0 + 80 and the caption starts at x0 + 100.
  text(caption, x0 + 100 + g.StringWidth(caption) / 2);
  text(value, x0 + 80 - g.StringWidth(value) / 2);
  text(label, x0 + g.StringWidth(label) / 2);
  return true;
}

void chartingPicture::AppendIndexLabel(int32_t i, double x, double s) {
  const double size = s > 50 ? 11 : 9;
  myReferenceGraphics->SetTextSize(size);
  StringShape label;
  label.Bold = true;
  label.Text = QXTools::Format(i, QStringLiteral("\\[000\\]"));
  label.FillColor = 0x222222;
  label.TextSize = size;
  label.X = x;
  label.Y = bottomOfChart + 1.5 * myReferenceGraphics->StringHeight(kLineProbe, kWrapWidth);
  myG2DGroup.Append(label);
}

std::pair<int32_t, int32_t> chartingPicture::VisibleRange(double s, int32_t b, int32_t x0) const {
  const int32_t n = Count();
  if (n == 0 || s <= 0.0)
    return {0, -1};
  const double left = myTagAreaOffset + 10.0;
  const double right = chartWidth - myDrawingAreaMargin - 10.0;
  const auto centre = [&](int32_t i) { return double(Int(i * s - b / 2.0 + x0 + 10.0)) + myLeftShift; };
  // Both tests are monotone in i: the left one holds from some entry on, the right one up to some entry.
  const auto leftOk = [&](int32_t i) { return left < centre(i) - b / 2.0; };
  const auto rightOk = [&](int32_t i) { return centre(i) + b / 2.0 < right; };
  // Clamping before the conversion keeps huge shifts from overflowing int32_t.
  const auto clampIndex = [n](double i) { return int32_t(std::clamp(i, -1.0, double(n))); };

  int32_t first = clampIndex(std::floor((left - x0 - 10.0 - myLeftShift + b) / s));
  first = std::clamp(first, 0, n);
  while (first > 0 && leftOk(first - 1))
    --first;
  while (first < n && !leftOk(first))
    ++first;
  int32_t last = clampIndex(std::ceil((right - x0 - 10.0 - myLeftShift) / s));
  last = std::clamp(last, -1, n - 1);
  while (last < n - 1 && rightOk(last + 1))
    ++last;
  while (last >= 0 && !rightOk(last))
    --last;
  return {first, last};
}

QImage chartingPicture::GetChartImage(int32_t leftShift) {
  QImage picture(std::max(1, Int(chartWidth)), std::max(1, chartHeight), QImage::Format_RGB32);
  picture.fill(Qt::white);
  const Group2D &group = GetChart2D(leftShift);
  QPainter g(&picture);
  QXGraphics2D::DrawObject(g, group, myReferenceGraphics->BaseFont());
  return picture;
}

void chartingPicture::DrawInto(QPainter &g, const QRectF &rect, const QFont &font, int32_t leftShift) {
  // Texts are measured on the painter's device, as they will be drawn there; the local measurer
  // must be swapped out at the end, or the chart would keep pointing at a destroyed measurer.
  QXTextMeasurer *kept = myReferenceGraphics;
  QXFontTextMeasurer measurer(font, g.device());
  SetReferenceGraphics(&measurer);
  // The chart keeps this size afterwards; only the measuring context is restored.
  SetWidthAndHeight(Int(rect.width()), Int(rect.height()));
  const Group2D &group = GetChart2D(leftShift);
  g.save();
  g.setClipRect(rect);
  QXGraphics2D::DrawObject(g, group, measurer.BaseFont(), rect.x(), rect.y());
  g.restore();
  SetReferenceGraphics(kept);
}

void chartingPicture::copyChart() {
  // Uses the last layout's shift.
  QGuiApplication::clipboard()->setImage(GetChartImage(myLeftShift));
}
