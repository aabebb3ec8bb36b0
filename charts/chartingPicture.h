#pragma once

#include "app/shared/QXSortClient.h"
#include "app/shared/QXValue.h"
#include "charts/Group2D.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class QFont;
class QImage;
class QPainter;
class QRectF;
class QXChartTable;
class QXTextMeasurer;

/// The chart model: labelled values drawn as a bar (chart type 1), pie (2) or line chart (3).
/// It keeps its entries highest value first (sorted through `QXSort`, itself the sort client),
/// lays the chart out as one `Group2D` for its size and measuring context, and answers the
/// view's questions about slots and scrolling.
///
/// Coordinates are pixels in the chart's frame, y growing downward. Every double that becomes a
/// whole number is truncated toward zero and saturated at the 32-bit limits.
class chartingPicture : public QXSortClient {
public:
  chartingPicture();
  ~chartingPicture() override;
  chartingPicture(const chartingPicture &) = delete;
  chartingPicture &operator=(const chartingPicture &) = delete;

  // Settings the owner writes directly; the model never changes them.
  QXColor chartColor;
  /// 1 bar chart, 2 pie chart, 3 line chart; any other type draws the frame only.
  int32_t chartType = 0;
  /// Mask of the grid labels (`QXTools::Format`).
  QString yFormat;
  /// Bar and line charts draw each entry's index label under it.
  bool showValues = false;
  /// Bars, slices and points take the value-tier colour instead of the entry's colour.
  bool useAutoColors = false;
  QString title;

  // Layout state: rewritten by every layout, kept until the next one.
  double myChartLineDelta = 0.0;
  double myMaxValue = 0.0;
  double myMinValue = 0.0;
  double myVerticalScale = 0.0;
  int32_t yOffset = 0;
  int32_t myTagAreaOffset = 0;
  int32_t headerHeight = 0;
  double chartWidth = 0.0;
  int32_t chartHeight = 0;
  int32_t topOfChart = 0;
  int32_t bottomOfChart = 0;
  int32_t myDrawingAreaMargin = 0;
  int32_t myFooterLabelHeight = 0;
  int32_t numberOfLines = 0;
  /// Colour of the grid and axis lines.
  QXColor titleColor;
  int32_t myLeftShift = 0;
  /// Requested slot width: positive pixels, 0 the default of 50, negative to fit all entries.
  int32_t myBarWidth = 0;

  /// Appends an entry; caption and tag lose their leading and trailing blanks.
  void addColoredValue(double value, const QString &caption, QXColor colour, const QString &tag);
  /// Replaces every entry by the entries `order` of `table`, in that order, all in `colour`,
  /// each with its text (without leading and trailing blanks) as caption and tag. Nothing is
  /// copied: `order` must run highest value first (as a sort would leave it), and the table's
  /// entries must not change while the chart shows them.
  void SetTableValues(std::shared_ptr<const QXChartTable> table, std::shared_ptr<const std::vector<int>> order,
                      QXColor colour);
  /// Removes every entry; settings, size and size stack stay.
  void clearValues();
  /// Puts a fresh layout at the last layout's shift on the clipboard as a picture of the
  /// chart's size. Needs a measuring context.
  void copyChart();
  /// Lays the chart out afresh, shifted left by -leftShift pixels (bar and line charts), and
  /// returns the group, which stays valid until the next layout. Needs a measuring context.
  const Group2D &GetChart2D(int32_t leftShift);
  /// The horizontal room of one entry in bar and line charts: `myBarWidth` when positive, 50
  /// for 0; when fitting all, the slot area of the last layout (the band right of the first
  /// slot's start) shared by the entries, so every entry is drawn.
  double GetBarWidth() const;
  /// Orders the entries highest value first through `QXSort`, moving all entry arrays together.
  void SortValues();
  void SetBarWidth(int32_t width);
  void SetWidthAndHeight(int32_t width, int32_t height);
  /// The context every later layout measures its texts on (and changes the text size of). Not
  /// owned; kept until the next call.
  void SetReferenceGraphics(QXTextMeasurer *g);
  QXTextMeasurer *ReferenceGraphics() const { return myReferenceGraphics; }
  /// The scroll extent: for a pie the chart width; otherwise the smallest leftward shift that
  /// brings the last entry wholly into the drawing band, 0 when everything fits or when fitting
  /// all. With a measuring context set, the label area is measured for the current entries
  /// first (as a layout would), so the extent is right before the next paint.
  int32_t GetTotalWidth();
  void SortSwap(int32_t i, int32_t j) override;
  void DoSimpleSort(int32_t lo, int32_t hi) override;
  /// Draws legend row `row` for entry `index` into `group`; false (nothing drawn) when the
  /// legend band has no room for that row.
  bool DrawLegendEntry(Group2D &group, int32_t index, int32_t row);
  void SaveWidthAndHeight();
  /// Pops the size pushed last; an empty stack leaves the size as it is.
  void RestoreWidthAndHeight();
  double GetNrOfValues() const { return double(Count()); }
  /// The value-tier colour of entry i by the last layout's `myMaxValue`: above 60 % dark
  /// green, below 30 % red, else dark blue.
  QXColor GetAutoColorForIndex(int32_t i) const;

  /// A 32-bit picture of the chart's whole size with a fresh layout at `leftShift`. Needs a
  /// measuring context; texts are drawn in its font.
  QImage GetChartImage(int32_t leftShift);
  /// Lays the chart out at the size of `rect`, its texts measured on the painter's device in
  /// `font`, shifted by `leftShift`, and draws it clipped into `rect`. The measuring context set
  /// before is kept.
  void DrawInto(QPainter &g, const QRectF &rect, const QFont &font, int32_t leftShift);

  // Entry i, counted from 0 in the current (after a layout: sorted) order.
  int32_t Count() const;
  double Value(int32_t i) const;
  QString Caption(int32_t i) const;
  QString Tag(int32_t i) const;
  QXColor Color(int32_t i) const;
  /// The sum of the values.
  double ValueSum() const;
  /// The group of the last layout.
  const Group2D &Chart2D() const { return myG2DGroup; }
  int SavedSizeCount() const { return int(mySavedWidth.size()); }

private:
  static int32_t Int(double v);
  /// chartHeight less title bar, margins and legend footer.
  double PlotHeight() const;
  /// The sort and the fixed bands and scale of a layout; with `measureLabels` also the label
  /// area that the grid will take, which the scroll extent needs before the next layout.
  void PrepareFrame(bool measureLabels);
  std::vector<QString> GridLabels() const;
  void ComputeVerticalScale();
  void DrawGradient();
  void DrawHeader();
  void DrawChartLines();
  void DrawBarChart();
  void DrawPieChart();
  void DrawLineChart();
  /// The colour a drawer gives entry i.
  uint32_t DrawColor(int32_t i) const;
  /// The first and last entry whose bar (or point) lies wholly inside the band at the current
  /// shift; first > last when none. Computed, not searched: O(1) band tests.
  std::pair<int32_t, int32_t> VisibleRange(double s, int32_t b, int32_t x0) const;
  /// Appends the index label of entry i under x, as bar and line charts draw it.
  void AppendIndexLabel(int32_t i, double x, double s);
  /// Copies the table's entries into the chart's own arrays and lets the table go.
  void TakeTableValues();

  std::vector<double> values;
  std::vector<QString> captions;
  std::vector<int32_t> valueR;
  std::vector<int32_t> valueG;
  std::vector<int32_t> valueB;
  std::vector<QString> yTag;
  // True while the entries are known to be in descending order, so repeated layouts skip the sort.
  bool myInOrder = true;
  // The sum of the values, kept as entries come and go (and worked out once for a table's), so a
  // pie's layout does not grow with them.
  mutable double myValueSum = 0.0;
  mutable bool myValueSumKnown = true;
  // Entries shown from a table (`SetTableValues`); the own arrays above are empty meanwhile.
  std::shared_ptr<const QXChartTable> myTable;
  std::shared_ptr<const std::vector<int>> myTableOrder;
  QXColor myTableColour;

  Group2D myG2DGroup;
  QXTextMeasurer *myReferenceGraphics = nullptr;
  std::vector<int32_t> mySavedWidth;
  std::vector<int32_t> mySavedHeight;
};
