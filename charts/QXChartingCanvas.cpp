/*
 * Owns the chart model and a text measurer bound to this widget, and turns setter calls into model
 * changes that take effect once `Init` has created the model. Any change that alters the chart's
 * width (type, bar width, size, scroll bar) recomputes the scroll bar's range from
 * `GetTotalWidth`. Painting reads the scroll bar's value and asks the model for its shapes shifted
 * left by that value. It draws those shapes through `QXGraphics2D`, then paints the type buttons
 * on top. `GetAs2D` borrows the model for another device and size, then hands back the view's
 * measurer and size.
 */
#include "charts/QXChartingCanvas.h"

#include "charts/QXFontTextMeasurer.h"
#include "charts/QXGraphics2D.h"
#include "charts/chartingPicture.h"

#include <QEvent>
#include <QPainter>
#include <QScrollBar>

namespace {

// Each button is 35 x 20 pixels at y = 2. `ButtonOffset` places pie (2) 164, line (3) 124 and bar
// (1) 84 pixels left of the right edge; in a 400-pixel view the pie frame therefore starts at x =
// 236.
constexpr int kButtonWidth = 35;
constexpr int kButtonHeight = 20;
constexpr int kButtonTop = 2;

// Left edge of a chart-type button, counted from the view's right edge.
int ButtonOffset(int32_t chartType) {
  switch (chartType) {
  case 2:
    return 164;
  case 3:
    return 124;
  default:
    return 84;
  }
}

// The top byte is ignored and the colour is fully opaque, unlike the opacity-aware colour used for
// chart shapes.
QColor Rgb(uint32_t rgb) {
  return QColor(int((rgb >> 16) & 255), int((rgb >> 8) & 255), int(rgb & 255));
}

// A frame w x h pixels wide from (x, y), as the pen covers pixels.
void FrameRect(QPainter &g, int x, int y, int w, int h) {
  g.drawRect(QRect(x, y, w - 1, h - 1));
}

} // namespace

QXChartingCanvas::QXChartingCanvas(QWidget *parent) : QWidget(parent) {
  // With an opaque paint event Qt does not clear the area first, so `paintEvent` must fill the
  // whole rect itself before drawing.
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

QXChartingCanvas::~QXChartingCanvas() = default;

void QXChartingCanvas::Init() {
  // Calling `Init` again drops the old model with its entries. The model keeps only a raw pointer
  // to the measurer, which the view owns.
  myChartingPicture = std::make_unique<chartingPicture>();
  myChartingPicture->chartType = 1;
  myChartingPicture->yFormat = QStringLiteral("#####");
  myChartingPicture->showValues = true;
  myChartingPicture->title = QStringLiteral("Chart");
  myMeasurer = std::make_unique<QXFontTextMeasurer>(font(), this);
  myChartingPicture->SetReferenceGraphics(myMeasurer.get());
}

void QXChartingCanvas::SetChartType(int32_t type) {
  if (!myChartingPicture)
    return;
  // The type is stored before the range is adopted because the total width depends on it; a pie
  // gives no scrolling.
  myChartingPicture->chartType = type;
  AdoptHScrollBar();
  DrawChart();
}

int32_t QXChartingCanvas::ChartType() const {
  // Reports 0 before `Init`.
  return myChartingPicture ? myChartingPicture->chartType : 0;
}

void QXChartingCanvas::SetChartColor(QXColor colour) {
  if (myChartingPicture)
    myChartingPicture->chartColor = colour;
}

void QXChartingCanvas::SetTitle(const QString &title) {
  if (myChartingPicture)
    myChartingPicture->title = title;
}

void QXChartingCanvas::SetAutoColors(bool on) {
  if (myChartingPicture)
    myChartingPicture->useAutoColors = on;
}

void QXChartingCanvas::ClearValues() {
  if (myChartingPicture)
    myChartingPicture->clearValues();
}

void QXChartingCanvas::addColoredValue(double value, const QString &caption, QXColor colour, const QString &tag) {
  if (myChartingPicture)
    myChartingPicture->addColoredValue(value, caption, colour, tag);
}

void QXChartingCanvas::SetTableValues(std::shared_ptr<const QXChartTable> table,
                                      std::shared_ptr<const std::vector<int>> order, QXColor colour) {
  if (myChartingPicture)
    myChartingPicture->SetTableValues(std::move(table), std::move(order), colour);
}

void QXChartingCanvas::DrawChart() {
  // `update()` only schedules a paint event, so several calls in a row cost one repaint.
  update();
}

void QXChartingCanvas::SetHScrollbar(QScrollBar *scrollBar) {
  myHScrollBar = scrollBar;
  AdoptHScrollBar();
}

void QXChartingCanvas::AdoptHScrollBar() {
  if (!myHScrollBar || !myChartingPicture)
    return;
  // `GetTotalWidth` may measure labels through the model's measurer, so the view's own measurer is
  // set first.
  myChartingPicture->SetReferenceGraphics(myMeasurer.get());
  const int32_t total = myChartingPicture->chartType == 2 ? 0 : myChartingPicture->GetTotalWidth();
  if (total > 0) {
    myHScrollBar->setEnabled(true);
    // The range runs from 0 to the pixels that do not fit; painting shifts the chart left by the
    // current value. For example, an overrun of 101 lets the user scroll 0 to 101.
    myHScrollBar->setRange(0, total);
    myHScrollBar->setPageStep(width());
    // The line step is one slot. `SaturatingInt32` keeps a huge slot width from overflowing the
    // int.
    myHScrollBar->setSingleStep(QXValue::SaturatingInt32(myChartingPicture->GetBarWidth()));
  } else {
    myHScrollBar->setEnabled(false);
    myHScrollBar->setRange(0, 0);
    myHScrollBar->setPageStep(0);
    myHScrollBar->setSingleStep(0);
  }
  myHScrollBar->update();
}

void QXChartingCanvas::SetLeftShift(int32_t) {
  // The shift argument is ignored, because `paintEvent` reads the scroll bar's value directly.
  DrawChart();
}

void QXChartingCanvas::SetBarWidth(int32_t width) {
  if (!myChartingPicture)
    return;
  myChartingPicture->SetBarWidth(width);
  AdoptHScrollBar();
  DrawChart();
}

void QXChartingCanvas::AdoptSize() {
  if (myChartingPicture)
    myChartingPicture->SetWidthAndHeight(width(), height());
}

int32_t QXChartingCanvas::ScrollValue() const {
  return myHScrollBar ? myHScrollBar->value() : 0;
}

void QXChartingCanvas::paintEvent(QPaintEvent *) {
  QPainter g(this);
  g.fillRect(rect(), palette().window());
  if (!myChartingPicture)
    return;
  // The model remembers only the last measurer it was handed, so the layout is pointed back at
  // this view's measurer before the shapes are built.
  myChartingPicture->SetReferenceGraphics(myMeasurer.get());
  // A negative left shift moves the chart left by the scroll bar's value.
  const Group2D &group = myChartingPicture->GetChart2D(-ScrollValue());
  QXGraphics2D::DrawObject(g, group, myMeasurer->BaseFont());
  DrawButtons(g, width());
}

void QXChartingCanvas::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  // The model takes the new size before the range is recomputed, because the overrun depends on
  // the chart's width.
  AdoptSize();
  AdoptHScrollBar();
}

void QXChartingCanvas::changeEvent(QEvent *event) {
  QWidget::changeEvent(event);
  // Font changes that arrive before `Init` are skipped: there is no measurer to rebuild yet.
  if (event->type() != QEvent::FontChange || !myMeasurer)
    return;
  // Assigning the new measurer destroys the old one, so the model's pointer to it must be renewed
  // right away.
  myMeasurer = std::make_unique<QXFontTextMeasurer>(font(), this);
  if (myChartingPicture)
    myChartingPicture->SetReferenceGraphics(myMeasurer.get());
}

QRect QXChartingCanvas::ButtonFrame(int32_t chartType, int width) {
  // For a 400-wide view and type 3 this gives the frame (276, 2, 35, 20).
  return QRect(width - ButtonOffset(chartType), kButtonTop, kButtonWidth, kButtonHeight);
}

void QXChartingCanvas::DrawRelativePoly(QPainter &g, int x, int y, int step, int d1, int d2, int d3, int d4, int d5) {
  // The y offsets are measured from `y` each time, not added up step by step. The call in
  // `DrawButtons` (x = w-120, y = 10, step 5) gives points at y 10, 7, 16, 8, 18 and 5.
  const QPoint points[6] = {{x, y},
                            {x + step, y + d1},
                            {x + 2 * step, y + d2},
                            {x + 3 * step, y + d3},
                            {x + 4 * step, y + d4},
                            {x + 5 * step, y + d5}};
  g.setPen(QPen(Rgb(0xDDDDDD), 1));
  // Five grey segments join the six points, and each point then gets a 2 x 2 red marker.
  for (int i = 0; i < 5; ++i)
    g.drawLine(points[i], points[i + 1]);
  g.setPen(QPen(Rgb(0xDD0000), 1));
  g.setBrush(Qt::NoBrush);
  for (const QPoint &p : points)
    FrameRect(g, p.x() - 1, p.y() - 1, 2, 2);
}

void QXChartingCanvas::DrawButtons(QPainter &g, int w) const {
  // `save`/`restore` keeps the pen, brush and hints set here from leaking into the caller's
  // painter.
  g.save();
  g.setRenderHint(QPainter::Antialiasing, false);
  DrawRelativePoly(g, w - 120, 10, 5, -3, 6, -2, 8, -5);

  struct Bar {
    int x;
    int height;
    uint32_t colour;
  };
  // The bars stand on y = 20: a bar of height 10 covers y 10 to 19.
  for (const Bar &bar : {Bar{w - 80, 10, 0xE1EBFF}, Bar{w - 70, 15, 0x6BB0F6}, Bar{w - 60, 5, 0xFF0000}})
    g.fillRect(QRect(bar.x, 20 - bar.height, 5, bar.height), Rgb(bar.colour));

  // The pie icon is two wedges of a 13-pixel circle centred at (w-145, 12), inside the pie button.
  // Angles 0 to 2 and 2.7 to 6.4 radians leave two small gaps. `Border` stays 0, so no outline is
  // drawn.
  ArcShape slice;
  slice.Width = 13;
  slice.Height = 13;
  slice.X = w - 145;
  slice.Y = 12;
  slice.StartAngle = 0.0;
  slice.ArcAngle = 2.0;
  slice.FillColor = 0xFF0000;
  QXGraphics2D::DrawObject(g, slice, font());
  slice.StartAngle = 2.7;
  slice.ArcAngle = 3.7;
  slice.FillColor = 0xAACCE9;
  QXGraphics2D::DrawObject(g, slice, font());

  g.setRenderHint(QPainter::Antialiasing, false);
  g.setBrush(Qt::NoBrush);
  // The frame of the current type is drawn light grey and the other two black.
  for (int32_t type : {3, 1, 2}) {
    g.setPen(Rgb(ChartType() == type ? 0xDDDDDD : 0x000000));
    const QRect frame = ButtonFrame(type, w);
    FrameRect(g, frame.x(), frame.y(), frame.width(), frame.height());
  }
  g.restore();
}

std::optional<Group2D> QXChartingCanvas::GetAs2D(QSize size, QPaintDevice *device, bool keepScrollPosition) {
  if (!myChartingPicture)
    return std::nullopt;
  // Unless `keepScrollPosition` is set, the range is recomputed first; this uses the view's own
  // width, not `size`.
  if (!keepScrollPosition)
    AdoptHScrollBar();
  // This measurer lives only for this call and measures on `device`, so text widths match what
  // that device will draw.
  QXFontTextMeasurer measurer(font(), device);
  chartingPicture &model = *myChartingPicture;
  model.SetReferenceGraphics(&measurer);
  // Saving pushes the view's size onto the model's stack, and restoring pops it, so nested calls
  // unwind in order.
  model.SaveWidthAndHeight();
  model.SetWidthAndHeight(size.width(), size.height());
  Group2D group = model.GetChart2D(-ScrollValue());
  model.RestoreWidthAndHeight();
  // The model's pointer goes back to the view's measurer before the local `measurer` is destroyed
  // at return, so the model never keeps a pointer to it.
  model.SetReferenceGraphics(myMeasurer.get());
  return group;
}

std::unique_ptr<chartingPicture> QXChartingCanvas::NewModelLikeView() const {
  // The new model has no measurer and no size yet; the caller must set both before laying it out.
  auto model = std::make_unique<chartingPicture>();
  if (!myChartingPicture)
    return model;
  const chartingPicture &view = *myChartingPicture;
  model->chartType = view.chartType;
  model->yFormat = view.yFormat;
  model->showValues = view.showValues;
  model->useAutoColors = view.useAutoColors;
  model->chartColor = view.chartColor;
  model->title = view.title;
  // The raw bar width is copied, so the default (0) and fit-all (negative) settings carry over,
  // not a computed slot width.
  model->SetBarWidth(view.myBarWidth);
  return model;
}
