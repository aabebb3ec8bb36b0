// The bar chart: one bar per entry wholly inside the drawing band, its index label under it,
// and the legend from the first bar in view.
#include "charts/chartingPicture.h"

#include "charts/QXTextMeasurer.h"

void chartingPicture::DrawBarChart() {
  const double s = GetBarWidth();
  const int32_t b = Int(0.7 * s);
  const int32_t x0 = Int(myTagAreaOffset + s + 10);

  // Only the entries in view make shapes; the range is computed from the slot geometry. Slots
  // under a pixel (fitting many thousands of entries) show no bars, only the legend.
  const auto [first, last] = VisibleRange(s, b, x0);
  const int32_t lastDrawn = s < 1.0 ? first - 1 : last;
  for (int32_t i = first; i <= lastDrawn; ++i) {
    const int32_t cx = Int(i * s - b / 2.0 + x0 + 10);
    const int32_t h = Int(Value(i) * myVerticalScale);
    RectShape bar;
    bar.Width = b;
    bar.Height = -h;
    bar.X = cx + myLeftShift;
    bar.Y = bottomOfChart - h / 2.0;
    bar.FillColor = DrawColor(i);
    myG2DGroup.Append(bar);
    myReferenceGraphics->SetTextSize(9);
    if (showValues)
      AppendIndexLabel(i, cx + myLeftShift, s);
  }
  if (first > last)
    return;
  // The legend follows the scroll position and lists later entries while it has room.
  const int32_t n = Count();
  for (int32_t i = first, row = 0; i < n; ++i, ++row)
    if (!DrawLegendEntry(myG2DGroup, i, row))
      break;
}
