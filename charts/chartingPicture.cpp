/*
 * Holds a chart's entries in one of two ways. One is as parallel vectors (value, caption, R/G/B,
 * tag) filled by `addColoredValue`. The other is as a borrowed table plus a list of indexes, in
 * which case nothing is copied. `Count`, `Value`, `Caption`, `Tag` and `Color` read whichever form
 * is active. Appending to or sorting a table-backed chart first copies the table into the vectors
 * through `TakeTableValues`. The model also tracks whether values run highest first and their sum.
 * It keeps a stack of saved sizes for temporary layouts, and works out slot width and scroll
 * overrun from the chart's width.
 */
#include "charts/chartingPicture.h"

#include "charts/QXChartTable.h"
#include "model/QXSort.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

chartingPicture::chartingPicture() = default;

chartingPicture::~chartingPicture() = default;

int32_t chartingPicture::Int(double v) {
  return QXValue::SaturatingInt32(v);
}

void chartingPicture::addColoredValue(double value, const QString &caption, QXColor colour, const QString &tag) {
  // An entry added to a table-backed chart turns the table into vector entries first, so the new
  // entry comes after them.
  if (myTable)
    TakeTableValues();
  // Order means never increasing. Values 5, 3, 7 clear the flag at 7, while equal values keep it.
  if (!values.empty() && values.back() < value)
    myInOrder = false;
  values.push_back(value);
  myValueSum += value;
  captions.push_back(caption.trimmed());
  // The colour is kept as three channels; `Color` joins them again.
  valueR.push_back(int32_t((colour.rgb >> 16) & 255));
  valueG.push_back(int32_t((colour.rgb >> 8) & 255));
  valueB.push_back(int32_t(colour.rgb & 255));
  yTag.push_back(tag.trimmed());
}

void chartingPicture::SetTableValues(std::shared_ptr<const QXChartTable> table,
                                     std::shared_ptr<const std::vector<int>> order, QXColor colour) {
  clearValues();
  // The model is cleared even when the input is rejected, so a null or empty order leaves an empty
  // vector-backed chart.
  if (!table || !order || order->empty())
    return;
  myTable = std::move(table);
  myTableOrder = std::move(order);
  myTableColour = colour;
  // The sum of a table's values is computed only when first asked for, so setting a large table
  // stays cheap.
  myValueSumKnown = false;
  // Checked only in debug builds: the indexes must list values from highest to lowest.
  assert(std::is_sorted(myTableOrder->begin(), myTableOrder->end(),
                        [this](int a, int b) { return myTable->Value(a) > myTable->Value(b); }) &&
         "a table's entries are shown highest value first");
}

void chartingPicture::TakeTableValues() {
  // The table is moved into locals because `clearValues` resets the members. With `myTable` null,
  // `addColoredValue` then appends directly instead of calling back into this method.
  const std::shared_ptr<const QXChartTable> table = std::move(myTable);
  const std::shared_ptr<const std::vector<int>> order = std::move(myTableOrder);
  myTable.reset();
  myTableOrder.reset();
  clearValues();
  if (!table || !order)
    return;
  for (const int k : *order) {
    const QString text = table->Text(k);
    // Each entry's text serves as both caption and tag. `addColoredValue` trims both and
    // recomputes the order flag.
    addColoredValue(table->Value(k), text, myTableColour, text);
  }
}

void chartingPicture::clearValues() {
  values.clear();
  captions.clear();
  valueR.clear();
  valueG.clear();
  valueB.clear();
  yTag.clear();
  myTable.reset();
  myTableOrder.reset();
  // An empty chart counts as in order, with a known sum of 0.
  myInOrder = true;
  myValueSum = 0.0;
  myValueSumKnown = true;
}

int32_t chartingPicture::Count() const {
  return myTable ? int32_t(myTableOrder->size()) : int32_t(values.size());
}

double chartingPicture::Value(int32_t i) const {
  return myTable ? myTable->Value((*myTableOrder)[size_t(i)]) : values[size_t(i)];
}

QString chartingPicture::Caption(int32_t i) const {
  // Table texts are trimmed when read, as vector captions are trimmed when added.
  return myTable ? myTable->Text((*myTableOrder)[size_t(i)]).trimmed() : captions[size_t(i)];
}

QString chartingPicture::Tag(int32_t i) const {
  return myTable ? myTable->Text((*myTableOrder)[size_t(i)]).trimmed() : yTag[size_t(i)];
}

QXColor chartingPicture::Color(int32_t i) const {
  if (myTable)
    return myTableColour;
  const size_t k = size_t(i);
  return QXColor{uint32_t(valueR[k]) << 16 | uint32_t(valueG[k]) << 8 | uint32_t(valueB[k])};
}

double chartingPicture::ValueSum() const {
  // In vector mode the sum is kept up to date by `addColoredValue`. In table mode it is summed
  // once over the order and then cached in the mutable members.
  if (!myValueSumKnown) {
    myValueSum = 0.0;
    for (const int k : *myTableOrder)
      myValueSum += myTable->Value(k);
    myValueSumKnown = true;
  }
  return myValueSum;
}

void chartingPicture::SetWidthAndHeight(int32_t width, int32_t height) {
  chartWidth = width;
  chartHeight = height;
}

void chartingPicture::SaveWidthAndHeight() {
  // Saves form a stack and restores pop them in reverse, so nested temporary layouts unwind
  // correctly. A restore with nothing saved does nothing.
  mySavedWidth.push_back(Int(chartWidth));
  mySavedHeight.push_back(chartHeight);
}

void chartingPicture::RestoreWidthAndHeight() {
  if (mySavedWidth.empty())
    return;
  chartWidth = mySavedWidth.back();
  chartHeight = mySavedHeight.back();
  mySavedWidth.pop_back();
  mySavedHeight.pop_back();
}

void chartingPicture::SetReferenceGraphics(QXTextMeasurer *g) {
  myReferenceGraphics = g;
}

void chartingPicture::SetBarWidth(int32_t width) {
  myBarWidth = width;
}

double chartingPicture::GetBarWidth() const {
  // A positive width is used as is, and 0 means 50 pixels. Fit-all example: chartWidth 600, margin
  // 40 and tag offset 30 give a band of 600-40-10-50-1 = 499, so 10 entries get 49.9 pixels each.
  // A band of 0 or less yields 0.
  if (myBarWidth > 0)
    return myBarWidth;
  if (myBarWidth == 0)
    return 50.0;
  // Fit all: slot 0 starts 10 pixels inside the band's left edge and the last bar must end
  // strictly left of its right edge, so n slots share the band less 10 and one pixel.
  const double band = chartWidth - myDrawingAreaMargin - 10.0 - (myTagAreaOffset + 20.0) - 1.0;
  const double n = Count() > 1 ? double(Count()) : 1.0;
  return band > 0.0 ? band / n : 0.0;
}

int32_t chartingPicture::GetTotalWidth() {
  // A pie reports its own width here; the canvas ignores this value for pies.
  if (chartType == 2)
    return Int(chartWidth);
  // When a measurer is set, the frame is prepared first, before the offsets below are read.
  if (myReferenceGraphics)
    PrepareFrame(/*measureLabels=*/true);
  // Fit-all and an empty chart never scroll.
  if (myBarWidth < 0 || Count() == 0)
    return 0;
  const double s = GetBarWidth();
  const int32_t b = Int(0.7 * s);
  const int32_t x0 = Int(myTagAreaOffset + s + 10.0);
  // Example: slot s = 40, bar b = 28, tag offset 30 gives x0 = 80. Ten entries give a last right
  // edge of 9*40-14+80+10+14 = 450. With chartWidth 400 and margin 40 the band ends at 350, so the
  // overrun returned is 101.
  const double lastRight = Int(double(Count() - 1) * s - b / 2.0 + x0 + 10.0) + b / 2.0;
  const double bandRight = chartWidth - myDrawingAreaMargin - 10.0;
  if (lastRight < bandRight)
    return 0;
  // The band test is strict: the last bar must end before the band's right edge.
  return Int(std::floor(lastRight - bandRight) + 1.0);
}

QXColor chartingPicture::GetAutoColorForIndex(int32_t i) const {
  const double v = Value(i);
  // Colours are set relative to the largest value. With a maximum of 100, 70 gets 0x008040, 20
  // gets 0xFF0000 and 45 gets 0x183C77.
  if (v > 0.6 * myMaxValue)
    return QXColor{0x008040};
  if (v < 0.3 * myMaxValue)
    return QXColor{0xFF0000};
  return QXColor{0x183C77};
}

uint32_t chartingPicture::DrawColor(int32_t i) const {
  return useAutoColors ? GetAutoColorForIndex(i).rgb : Color(i).rgb;
}

void chartingPicture::SortValues() {
  if (myInOrder)
    return;
  if (myTable)
    TakeTableValues();
  // The client travels with the call: no process-wide client to set or restore.
  QXSort::Sort(*this, values);
  myInOrder = true;
}

void chartingPicture::SortSwap(int32_t i, int32_t j) {
  // All six parallel vectors are swapped together so each entry keeps its caption, colour and tag.
  if (i == j)
    return;
  const size_t a = size_t(i);
  const size_t b = size_t(j);
  std::swap(values[a], values[b]);
  std::swap(captions[a], captions[b]);
  std::swap(valueR[a], valueR[b]);
  std::swap(valueG[a], valueG[b]);
  std::swap(valueB[a], valueB[b]);
  std::swap(yTag[a], yTag[b]);
}

void chartingPicture::DoSimpleSort(int32_t lo, int32_t hi) {
  // Starts over after every exchange; equal values are never exchanged, so ties keep their order.
  int32_t k = lo;
  while (k <= hi - 1) {
    // Sorts highest first. For values 3, 5, 4: swap to 5, 3, 4 and restart; swap to 5, 4, 3 and
    // restart; a clean pass then ends the loop.
    if (values[size_t(k)] < values[size_t(k) + 1]) {
      SortSwap(k, k + 1);
      k = lo;
    } else {
      ++k;
    }
  }
}
