/*
 * Turns one path-graph node into a flat list of drawing ops for a given size, with no window
 * involved. Build records everything through the local Painter, which appends ops and keeps the
 * measurer's text size in step with the size each text is drawn at. After the frame, the centred
 * title, the captions and two bracket arrows, DrawSide lays out the incoming neighbours on the
 * left and the outgoing ones on the right. Each row is a truncated URL, a count and a 30-pixel bar
 * split into share and rest.
 */
#include "details/QXWayPointLayout.h"

#include "app/shared/QXToolsFormat.h"
#include "charts/QXTextMeasurer.h"
#include "details/QXWebAddress.h"
#include "model/QXPathWaypoint.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kTitleSize = 14;
constexpr int kRowSize = 11;

// The integer part, the fraction dropped toward zero.
int Int(double v) {
  // Truncates toward zero, so -2.7 gives -2 and 2.7 gives 2.
  return int(std::trunc(v));
}

class Painter {
public:
  Painter(QXWayPointDrawing &drawing, QXTextMeasurer &measurer) : myDrawing(drawing), myMeasurer(measurer) {}

  void Fill(double x, double y, double w, double h, uint32_t rgb) {
    QXMapOp op;
    op.kind = QXMapOp::Kind::FillRect;
    op.rgb = rgb;
    op.rect = QRectF(x, y, w, h);
    myDrawing.ops.push_back(std::move(op));
  }
  void Frame(double x, double y, double w, double h, uint32_t rgb) {
    QXMapOp op;
    op.kind = QXMapOp::Kind::FrameRect;
    op.rgb = rgb;
    op.rect = QRectF(x, y, w, h);
    myDrawing.ops.push_back(std::move(op));
  }
  void Line(double x1, double y1, double x2, double y2) {
    QXMapOp op;
    op.kind = QXMapOp::Kind::Line;
    op.rgb = QXWayPointLayout::kInk;
    op.line = QLineF(x1, y1, x2, y2);
    myDrawing.ops.push_back(std::move(op));
  }
  void Text(const QString &text, double x, double baseline) {
    QXMapOp op;
    op.kind = QXMapOp::Kind::Text;
    op.rgb = QXWayPointLayout::kInk;
    op.at = QPointF(x, baseline);
    op.text = text;
    op.textSize = mySize;
    myDrawing.ops.push_back(std::move(op));
  }

  void SetTextSize(int size) {
    mySize = size;
    // The measurer must follow every size change, or widths would be measured at the previous
    // size.
    myMeasurer.SetTextSize(size);
  }
  qreal Width(const QString &text) const { return myMeasurer.StringWidth(text); }
  // The height of "Hh" on one line.
  qreal LineHeight() const { return myMeasurer.StringHeight(QStringLiteral("Hh"), 20000); }
  QString TruncateStrict(const QString &text, int width) const { return myMeasurer.TruncateStrict(text, width); }

private:
  QXWayPointDrawing &myDrawing;
  QXTextMeasurer &myMeasurer;
  int mySize = kRowSize;
};

// The rows of one side: the neighbour and its link count, in drawing order.
struct SideRows {
  // A reference into the node, so the rows must not outlive it.
  const QXWaypointCounts &counts;
  std::vector<const QXPathWaypoint *> nodes;
};

SideRows RowsOf(const QXPathWaypoint &node, bool previous, QXWayPointLayout::RowSource source) {
  const QXWaypointCounts &counts = previous ? node.myFromNodesCount : node.myToNodesCount;
  SideRows rows{counts, {}};
  // Dictionaries gives every neighbour in the dictionary's order; otherwise the node's neighbour
  // lists are taken as they stand.
  if (source == QXWayPointLayout::RowSource::Dictionaries) {
    rows.nodes.reserve(size_t(counts.Count()));
    for (int i = 0; i < counts.Count(); ++i)
      rows.nodes.push_back(counts.Node(i));
  } else {
    const std::vector<QXPathWaypoint *> &sorted = previous ? node.myFromNodeWayPoint : node.myToNodeWayPoint;
    rows.nodes.assign(sorted.begin(), sorted.end());
  }
  return rows;
}

void DrawSide(Painter &p, const SideRows &rows, bool left, bool relative, int W, int H, int colW, double y0) {
  // Every neighbour counts, pages or not, sorted among the first 101 or not.
  double D = 0.0;
  for (int i = 0; i < rows.counts.Count(); ++i) {
    const double v = rows.counts.CountAt(i);
    if (relative)
      D = std::max(D, v);
    else
      D += v;
  }
  const double h11 = p.LineHeight();
  double y = y0;
  for (const QXPathWaypoint *n : rows.nodes) {
    if (!n->IsPageURL())
      continue; // no row, no gap, no stop test
    const double c = rows.counts.CountOf(n);
    const QString url = n->URLText();
    // A URL of "-" is shown as [somewhere]; labels are cut to the column width less 120, the room
    // taken by the counts and bars.
    const QString label = p.TruncateStrict(url == QLatin1String("-") ? QStringLiteral("[somewhere]") : url, colW - 120);
    const QString count = p.TruncateStrict(QXTools::Format(c, QStringLiteral("#####0")), 50);
    // The share is at least 0.05, so every row shows a bar, and it is 1 when the denominator is 0.
    // Example: a count of 20 out of 80 gives 0.25, so share is Int(7.5) = 7 and rest is Int(22.5)
    // = 22; truncation can leave a one-pixel gap.
    const double s = std::max(0.05, D > 0 ? c / D : 1.0);
    const int share = Int(30 * s);
    const int rest = Int(30 * (1 - s));
    if (left) {
      p.Text(label, 120, y);
      p.Text(count, Int(110 - p.Width(count)), y);
      // Left bars: the share grows leftward from x 50 and the rest starts at x 20, both one line
      // tall and ending at the baseline.
      p.Fill(50 - share, y - h11, share, h11, QXWayPointLayout::kShare);
      p.Fill(20, y - h11, rest, h11, QXWayPointLayout::kRest);
    } else {
      // The right side mirrors the left: labels end at W - 120 and counts start at W - 110.
      p.Text(label, Int(W - 120 - p.Width(label)), y);
      p.Text(count, W - 110, y);
      p.Fill(W - 50, y - h11, share, h11, QXWayPointLayout::kShare);
      p.Fill(W - 20 - rest, y - h11, rest, h11, QXWayPointLayout::kRest);
    }
    // Rows are 1.5 lines apart, rounded down; drawing stops once the next baseline would fall
    // below H - 20.
    y = Int(y + 1.5 * h11);
    if (y > H - 20)
      break;
  }
}

} // namespace

QString QXWayPointLayout::HelpTag(const QXPathWaypoint *node) {
  if (!node)
    return QStringLiteral("Select a site first and then a page to visualize path informaton");
  const QString url = node->URLText();
  // Only an address that a click opens is offered; any other shows as it stands.
  if (!QXWebAddress::Parse(url))
    return url;
  return QStringLiteral("Click once to open '") + url + QLatin1Char('\'');
}

QXWayPointDrawing QXWayPointLayout::Build(const QXPathWaypoint *node, QSize size, QXTextMeasurer &measurer,
                                          bool relative, RowSource source) {
  QXWayPointDrawing drawing;
  Painter p(drawing, measurer);
  const int W = size.width();
  const int H = size.height();
  // For W = 900, colW is 400, so labels are cut to 280 pixels.
  const int colW = Int(4.0 * W / 9);
  p.SetTextSize(kRowSize);
  // Without a node, only the empty panel and its frame are drawn.
  if (!node) {
    p.Fill(0, 0, W, H, kEmptyPanel);
    p.Frame(0, 0, W, H, kFrame);
    drawing.helpTag = HelpTag(nullptr);
    return drawing;
  }
  const QString url = node->URLText();
  drawing.helpTag = HelpTag(node);
  p.Fill(0, 0, W, H, kBackground);
  p.Frame(0, 0, W, H, kFrame);

  p.SetTextSize(kTitleSize);
  const double h14 = p.LineHeight();
  const QString title = p.TruncateStrict(url, W - 100);
  p.Text(title, Int(W / 2.0 - std::min<double>(W, p.Width(title)) / 2), Int(1.5 * h14));
  const int captions = Int(2.5 * h14);
  p.Text(QStringLiteral("Previous"), 20, captions);
  const QString next = QStringLiteral("Next");
  p.Text(next, Int(W - 20 - p.Width(next)), captions);

  // Each bracket runs from beside the title along yc, below the captions, up to the title line ya,
  // and ends in an arrowhead. Both heads point right: the left one into the title and the right
  // one away from it.
  const double yc = Int(2.5 * h14 + 8);
  const double ya = h14;
  p.Line(15, yc, Int(W / 2.0 - 40), yc);
  p.Line(15, yc, 15, ya);
  p.Line(15, ya, 30, ya);
  p.Line(30, ya - 3, 30, ya + 3);
  p.Line(30, ya - 3, 40, ya);
  p.Line(30, ya + 3, 40, ya);
  p.Line(Int(W / 2.0 + 40), yc, W - 15, yc);
  p.Line(W - 15, yc, W - 15, ya);
  p.Line(W - 30, ya, W - 15, ya);
  p.Line(W - 40, ya - 3, W - 40, ya + 3);
  p.Line(W - 40, ya - 3, W - 30, ya);
  p.Line(W - 40, ya + 3, W - 30, ya);

  // Rows start four title lines down, below the captions and brackets, and are drawn at the row
  // text size.
  const double y0 = 4 * h14;
  p.SetTextSize(kRowSize);
  DrawSide(p, RowsOf(*node, /*previous=*/true, source), /*left=*/true, relative, W, H, colW, y0);
  DrawSide(p, RowsOf(*node, /*previous=*/false, source), /*left=*/false, relative, W, H, colW, y0);
  return drawing;
}
