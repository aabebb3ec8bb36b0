// The pie chart: an exploded pie of the entries, largest first, ending at the first slice
// thinner than 1/320 of the circle; labels beside slices wider than 1/90; the legend from entry 0.
#include "charts/chartingPicture.h"

#include "app/shared/QXToolsFormat.h"
#include "charts/QXTextMeasurer.h"

#include <cmath>

void chartingPicture::DrawPieChart() {
  QXTextMeasurer &g = *myReferenceGraphics;
  const double fullCircle = 2 * std::acos(-1.0);
  const int32_t area = (chartHeight - headerHeight) - (bottomOfChart - chartHeight);
  const int32_t d = Int(std::min(0.7 * chartWidth, 0.4 * area));
  const int32_t cx = Int((chartWidth - (myTagAreaOffset - 10)) / 2 + myTagAreaOffset + 10);
  const int32_t cy = Int(headerHeight + (bottomOfChart - headerHeight) / 2.0);

  // A double sum: large totals stay exact and never wrap.
  const double total = ValueSum();

  double a = 0.0;
  // A pie of nothing (or less) has no slices; the legend still lists the entries.
  const int32_t n = total > 0.0 ? Count() : 0;
  for (int32_t i = 0; i < n; ++i) {
    const double v = Value(i);
    const double w = (v / total) * fullCircle;
    if (w < fullCircle / 320)
      break;
    ArcShape slice;
    slice.Width = d;
    slice.Height = d;
    slice.StartAngle = a;
    slice.ArcAngle = v == total ? fullCircle * 0.99999 : w;
    const double m = slice.StartAngle + slice.ArcAngle / 2;
    slice.X = cx + 10 * std::cos(m);
    slice.Y = cy + 10 * std::sin(m);
    slice.Segments = 50;
    slice.FillColor = DrawColor(i);
    slice.Fill = 100;
    myG2DGroup.Append(slice);

    if (fullCircle / 90 < w) {
      StringShape label;
      label.Text = QXTools::Format(i, QStringLiteral("\\[000\\]"));
      label.X = cx + (d / 1.9) * std::cos(m);
      label.Y = cy + (d / 1.9) * std::sin(m);
      label.X += cx < label.X ? g.StringWidth(label.Text) : -g.StringWidth(label.Text);
      const double height = g.StringHeight(label.Text, 10000);
      label.Y += cy < label.Y ? height : -height;
      label.FillColor = 0x222222;
      myG2DGroup.Append(label);
    }
    a += slice.ArcAngle;
    g.SetTextSize(9);
  }

  for (int32_t i = 0, row = 0; i < Count(); ++i, ++row)
    if (!DrawLegendEntry(myG2DGroup, i, row))
      break;
}
