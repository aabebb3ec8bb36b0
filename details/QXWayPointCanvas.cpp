/*
 * Shows one path-graph node as a map widget. QXWayPointLayout builds a list of drawing ops, and
 * Paint replays them on any painter, whether the screen or a picture. Drawings built from the
 * sorted lists are cached together with their size; ShowWayPoint, SetRelativeHistoSizing and
 * resizeEvent drop the cache, because it is matched on size alone. Once Event_MouseDown takes a
 * press, moves past the drag distance start a drag of the map picture; a context click opens the
 * targeted menu instead.
 */
#include "details/QXWayPointCanvas.h"

#include "app/shared/QXBeep.h"
#include "app/shared/QXPictureDrag.h"
#include "app/shared/QXTargetedCMMenu.h"
#include "charts/QXFontTextMeasurer.h"
#include "details/QXWebAddress.h"
#include "platform/UrlOpener.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>

namespace {

constexpr int kLinkStripHeight = 30;
constexpr int kDragPreviewWidth = 240;

// Ops are replayed in order, so later ones paint over earlier ones; save and restore leave the
// caller's painter settings unchanged.
void Paint(QPainter &g, const QXWayPointDrawing &drawing, const QFont &base) {
  g.save();
  g.setRenderHint(QPainter::Antialiasing, false);
  g.setBrush(Qt::NoBrush);
  for (const QXMapOp &op : drawing.ops) {
    const QColor colour = QColor::fromRgb(QRgb(op.rgb));
    switch (op.kind) {
    case QXMapOp::Kind::FillRect:
      if (op.rect.width() > 0 && op.rect.height() > 0)
        g.fillRect(op.rect, colour);
      break;
    case QXMapOp::Kind::FrameRect:
      // A pen width of 0 draws a cosmetic one-pixel line.
      g.setPen(QPen(colour, 0));
      // A one-pixel outline just inside the rectangle.
      g.drawRect(op.rect.toRect().adjusted(0, 0, -1, -1));
      break;
    case QXMapOp::Kind::Line:
      g.setPen(QPen(colour, 0));
      g.drawLine(op.line);
      break;
    case QXMapOp::Kind::Text: {
      // Each text op carries its own pixel size, applied to a copy of the widget font.
      QFont font = base;
      font.setPixelSize(op.textSize);
      g.setFont(font);
      g.setPen(colour);
      g.drawText(op.at, op.text);
      break;
    }
    }
  }
  g.restore();
}

QSize DeviceSize(const QPainter &g) {
  const QPaintDevice *device = g.device();
  // Without a device the size is empty, so the layout gets a 0 by 0 area.
  if (!device)
    return {};
  return QSize(device->width(), device->height());
}

} // namespace

QXWayPointCanvas::QXWayPointCanvas(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("WayPointCanvas"));
  // A context click is handled as a press (see Event_MouseDown), not as a Qt context menu.
  setContextMenuPolicy(Qt::PreventContextMenu);
  setAttribute(Qt::WA_OpaquePaintEvent);
  Constructor();
}

void QXWayPointCanvas::Constructor() {
  myUseRelativeSizing = false;
  SetHelpTag(QXWayPointLayout::HelpTag(myWayPoint.get()));
}

void QXWayPointCanvas::ShowWayPoint(QXPathWaypointRef node) {
  myWayPoint = std::move(node);
  // The graph of a finished run does not change, so one sort serves every drawing of the node.
  if (myWayPoint)
    myWayPoint->Sort();
  ForgetLayout();
  SetHelpTag(QXWayPointLayout::HelpTag(myWayPoint.get()));
  update();
}

void QXWayPointCanvas::UpdateMap(QPainter &g, std::optional<QSize> size) {
  Draw(g, size, QXWayPointLayout::RowSource::SortedLists);
}

void QXWayPointCanvas::xUpdateMap(QPainter &g, std::optional<QSize> size) {
  Draw(g, size, QXWayPointLayout::RowSource::Dictionaries);
}

void QXWayPointCanvas::Draw(QPainter &g, std::optional<QSize> size, QXWayPointLayout::RowSource source) {
  const QSize area = size.value_or(DeviceSize(g));
  QXFontTextMeasurer measurer(font(), g.device());
  // Dictionary-ordered drawings are built on every call and never cached, so they never replace
  // the sorted layout.
  if (source != QXWayPointLayout::RowSource::SortedLists) {
    const QXWayPointDrawing drawing =
        QXWayPointLayout::Build(myWayPoint.get(), area, measurer, myUseRelativeSizing, source);
    Paint(g, drawing, font());
    SetHelpTag(drawing.helpTag);
    return;
  }
  if (!myLayout || myLayout->size != area)
    myLayout = CachedLayout{area, QXWayPointLayout::Build(myWayPoint.get(), area, measurer, myUseRelativeSizing)};
  Paint(g, myLayout->drawing, font());
  SetHelpTag(myLayout->drawing.helpTag);
}

void QXWayPointCanvas::SetHelpTag(const QString &tag) {
  // Skipping an unchanged tag avoids resetting the tooltip on every paint.
  if (toolTip() != tag)
    setToolTip(tag);
}

void QXWayPointCanvas::SetRelativeHistoSizing(bool relative) {
  myUseRelativeSizing = relative;
  ForgetLayout();
  update();
}

void QXWayPointCanvas::SetCMMenu(QXTargetedCMMenu *menu) {
  myCMMenu = menu;
}

void QXWayPointCanvas::HandleAction(QObject *, const QString &item) {
  if (item != QLatin1String("Copy to clipboard"))
    return;
  QImage picture(size(), QImage::Format_RGB888);
  if (picture.isNull())
    return;
  // A new image's pixels are not set, so it is filled white before the map is drawn on it.
  picture.fill(Qt::white);
  {
    // The painter ends at the closing brace, before the image is put on the clipboard.
    QPainter g(&picture);
    UpdateMap(g, size());
  }
  QGuiApplication::clipboard()->setImage(picture);
}

bool QXWayPointCanvas::Event_MouseDown(int, int y, bool contextClick) {
  // Returns false once the menu is open, so the press starts no drag; with no menu, the press is
  // taken like a plain one.
  if (contextClick) {
    if (!myCMMenu)
      return true;
    myCMMenu->SetTarget(this);
    myCMMenu->DeleteAllRows();
    myCMMenu->AddRow(QStringLiteral("Copy to clipboard"));
    myCMMenu->Open();
    return false;
  }
  // A click in the top strip opens the URL or beeps, and is not taken for dragging.
  if (myWayPoint && y < kLinkStripHeight) {
    // The URL comes from log data: only a well-formed web address goes to the browser.
    if (const std::optional<QUrl> url = QXWebAddress::Parse(myWayPoint->URLText()))
      UrlOpener::open(*url);
    else
      QXBeep::Beep();
    return false;
  }
  return true;
}

QImage QXWayPointCanvas::MakeDragPicture() {
  QImage picture(size(), QImage::Format_ARGB32_Premultiplied);
  if (picture.isNull())
    return picture;
  picture.fill(Qt::white);
  QPainter g(&picture);
  UpdateMap(g, size());
  return picture;
}

void QXWayPointCanvas::Event_MouseDrag(int, int) {
  if (QGuiApplication::mouseButtons() == Qt::NoButton)
    return;
  const QImage picture = MakeDragPicture();
  if (picture.isNull())
    return;
  auto *drag = new QXPictureDrag(this, picture);
  const QPixmap preview =
      QPixmap::fromImage(picture.scaledToWidth(std::min(kDragPreviewWidth, picture.width()), Qt::SmoothTransformation));
  drag->setPixmap(preview);
  if (picture.width() > 0)
    drag->setHotSpot(myPressPos * preview.width() / picture.width());
  // Cleared before the drag runs, so moves that arrive afterwards start no second drag.
  myPressTaken = false;
  drag->exec(Qt::CopyAction);
}

void QXWayPointCanvas::paintEvent(QPaintEvent *) {
  QPainter g(this);
  UpdateMap(g, size());
}

void QXWayPointCanvas::resizeEvent(QResizeEvent *event) {
  ForgetLayout();
  QWidget::resizeEvent(event);
}

void QXWayPointCanvas::mousePressEvent(QMouseEvent *event) {
  const QPoint at = event->position().toPoint();
  myPressPos = at;
  // A right-button press counts as a context click.
  myPressTaken = Event_MouseDown(at.x(), at.y(), event->button() == Qt::RightButton);
  event->accept();
}

void QXWayPointCanvas::mouseMoveEvent(QMouseEvent *event) {
  if (!myPressTaken || event->buttons() == Qt::NoButton)
    return;
  const QPoint at = event->position().toPoint();
  // Moves shorter than the platform drag distance are ignored, so a plain click never drags.
  if ((at - myPressPos).manhattanLength() < QApplication::startDragDistance())
    return;
  Event_MouseDrag(at.x(), at.y());
}

void QXWayPointCanvas::mouseReleaseEvent(QMouseEvent *) {
  myPressTaken = false;
}
