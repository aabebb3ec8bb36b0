/*
 * Draws the four kinds of chart shape with a `QPainter`, picking a `Draw` overload per shape kind
 * through `std::visit`. Each shape's coordinates are added to an origin `at`, which is the call's
 * (x, y) plus the group's own offset when a group is drawn. Opacity percentages become alpha
 * values. Each `DrawObject` call saves the painter state and restores it afterwards.
 */
#include "charts/QXGraphics2D.h"

#include "app/shared/QXValue.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace {

QColor Colour(uint32_t rgb, double opacityPercent) {
  QColor c(int((rgb >> 16) & 255), int((rgb >> 8) & 255), int(rgb & 255));
  // Percentages are clamped first: 150 gives alpha 1.0, 50 gives 0.5, and -5 gives 0.
  c.setAlphaF(float(std::clamp(opacityPercent, 0.0, 100.0) / 100.0));
  return c;
}

// The pen and brush of a shape with a fill and a border.
void SetPenAndBrush(QPainter &g, const Object2D &o) {
  // A pen is set only when both border opacity and width are positive, and a brush only when the
  // fill opacity is; otherwise that part is not painted.
  if (o.Border > 0.0 && o.BorderWidth > 0.0)
    g.setPen(QPen(Colour(o.BorderColor, o.Border), o.BorderWidth));
  else
    g.setPen(Qt::NoPen);
  if (o.Fill > 0.0)
    g.setBrush(Colour(o.FillColor, o.Fill));
  else
    g.setBrush(Qt::NoBrush);
}

void Draw(QPainter &g, const RectShape &r, const QFont &, QPointF at) {
  SetPenAndBrush(g, r);
  const double w = std::fabs(r.Width);
  const double h = std::fabs(r.Height);
  // Rectangles are drawn without antialiasing. With X = 50 and Width = -20 the rectangle spans x
  // 40 to 60.
  g.setRenderHint(QPainter::Antialiasing, false);
  g.drawRect(QRectF(at.x() + r.X - w / 2, at.y() + r.Y - h / 2, w, h));
}

void Draw(QPainter &g, const ArcShape &a, const QFont &, QPointF at) {
  SetPenAndBrush(g, a);
  g.setRenderHint(QPainter::Antialiasing, true);
  const QPointF centre(at.x() + a.X, at.y() + a.Y);
  const double rx = std::fabs(a.Width) / 2;
  const double ry = std::fabs(a.Height) / 2;
  QPainterPath path(centre);
  // The path starts at the centre, and `Segments` + 1 rim points follow. With Segments = 2,
  // StartAngle 0 and ArcAngle π, the points lie at 0, π/2 and π.
  if (a.Segments > 0) {
    for (int k = 0; k <= a.Segments; ++k) {
      const double t = a.StartAngle + a.ArcAngle * k / a.Segments;
      path.lineTo(centre.x() + rx * std::cos(t), centre.y() + ry * std::sin(t));
    }
  } else {
    // Qt turns counter-clockwise in degrees; the shapes turn clockwise in radians.
    const double toDegrees = 180.0 / std::numbers::pi;
    // Angles are negated because y grows downward. For example, StartAngle 0.5 rad becomes a start
    // of about -28.6° in Qt.
    path.arcTo(QRectF(centre.x() - rx, centre.y() - ry, 2 * rx, 2 * ry), -a.StartAngle * toDegrees,
               -a.ArcAngle * toDegrees);
  }
  // Closing the path returns to the centre, which makes the pie wedge in both branches.
  path.closeSubpath();
  g.drawPath(path);
}

void Draw(QPainter &g, const CurveShape &c, const QFont &, QPointF at) {
  // Only the border settings apply to a curve; its fill is never drawn.
  if (c.Border <= 0.0 || c.BorderWidth <= 0.0)
    return;
  g.setRenderHint(QPainter::Antialiasing, true);
  g.setPen(QPen(Colour(c.BorderColor, c.Border), c.BorderWidth));
  g.drawLine(QPointF(at.x() + c.X, at.y() + c.Y), QPointF(at.x() + c.X2, at.y() + c.Y2));
}

void Draw(QPainter &g, const StringShape &s, const QFont &font, QPointF at) {
  // Text with zero or negative fill opacity is skipped, because the fill colour is the text
  // colour.
  if (s.Text.isEmpty() || s.Fill <= 0.0)
    return;
  QFont f = font;
  f.setPixelSize(std::max(1, QXValue::SaturatingInt32(std::round(s.TextSize))));
  f.setBold(s.Bold);
  g.setFont(f);
  g.setRenderHint(QPainter::Antialiasing, true);
  g.setPen(Colour(s.FillColor, s.Fill));
  // The width is measured with the same font on the painter's own device, so centring on `X`
  // matches the pixels drawn; `Y` is the baseline.
  const double w = QFontMetricsF(f, g.device()).horizontalAdvance(s.Text);
  g.drawText(QPointF(at.x() + s.X - w / 2, at.y() + s.Y), s.Text);
}

} // namespace

void QXGraphics2D::DrawObject(QPainter &g, const Shape2D &shape, const QFont &font, double x, double y) {
  g.save();
  std::visit([&](const auto &s) { Draw(g, s, font, QPointF(x, y)); }, shape);
  g.restore();
}

void QXGraphics2D::DrawObject(QPainter &g, const Group2D &group, const QFont &font, double x, double y) {
  // One `save`/`restore` covers the whole group, and the group offset is added once for all its
  // shapes.
  g.save();
  const QPointF at(x + group.X, y + group.Y);
  for (const Shape2D &shape : group.Items())
    std::visit([&](const auto &s) { Draw(g, s, font, at); }, shape);
  g.restore();
}
