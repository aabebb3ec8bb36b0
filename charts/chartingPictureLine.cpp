// The line chart: a segment between neighbouring points in the band, a hollow square on both
// ends, the left point's index label under it, and the legend from the first drawn segment.
#include "charts/chartingPicture.h"

void chartingPicture::DrawLineChart() {
  const double s = GetBarWidth();
  const int32_t b = Int(0.7 * s);
  const int32_t x0 = Int(myTagAreaOffset + s + 10);
  const auto px = [&](int32_t k) { return Int(k * s - b / 2.0 + x0 + 10) + myLeftShift; };
  const auto py = [&](int32_t k) { return bottomOfChart - Int(Value(k) * myVerticalScale); };
  const auto marker = [&](int32_t k) {
    RectShape square;
    square.Width = 4;
    square.Height = -4;
    square.X = px(k);
    square.Y = py(k);
    square.BorderColor = DrawColor(k);
    square.Border = 100;
    square.Fill = 0;
    return square;
  };

  // Points use the bars' slots and band; only segments with both ends in view are made.
  const auto [first, last] = VisibleRange(s, b, x0);
  const int32_t n = Count();
  int32_t f = -1;
  if (n == 1 && first <= last && s >= 1.0) {
    // A single entry has no segment; it still shows its point, label and legend row.
    f = 0;
    myG2DGroup.Append(marker(0));
    if (showValues)
      AppendIndexLabel(0, px(0), s);
  }
  // Slots under a pixel (fitting many thousands of entries) show no points, only the legend.
  if (s < 1.0 && first <= last)
    f = first;
  const int32_t lastDrawn = s < 1.0 ? first : last;
  for (int32_t i = first; i < lastDrawn; ++i) {
    if (f == -1)
      f = i;
    CurveShape line;
    line.X = px(i);
    line.Y = py(i);
    line.X2 = px(i + 1);
    line.Y2 = py(i + 1);
    line.BorderWidth = 1;
    line.Order = 0;
    line.BorderColor = DrawColor(i);
    myG2DGroup.Append(line);
    myG2DGroup.Append(marker(i));
    myG2DGroup.Append(marker(i + 1));
    if (showValues)
      AppendIndexLabel(i, px(i), s);
  }
  if (f == -1)
    return;
  for (int32_t i = f, row = 0; i < n; ++i, ++row)
    if (!DrawLegendEntry(myG2DGroup, i, row))
      break;
}
