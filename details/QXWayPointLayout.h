#pragma once

#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>

#include <cstdint>
#include <vector>

class QXPathWaypoint;
class QXTextMeasurer;

/// One drawing step of the waypoint map, in the coordinates of the context drawn into.
struct QXMapOp {
  enum class Kind { FillRect, FrameRect, Line, Text };
  Kind kind = Kind::FillRect;
  uint32_t rgb = 0; // 0xRRGGBB
  QRectF rect;      // FillRect (covers its left edge up to its right edge), FrameRect
  QLineF line;      // Line, one pixel wide
  QPointF at;       // Text: the left end of the baseline
  QString text;     // Text, drawn on one line
  int textSize = 0; // Text: pixel size of the default font
};

/// The whole waypoint map of one node as drawing steps, and the help tag that goes with it.
struct QXWayPointDrawing {
  std::vector<QXMapOp> ops;
  QString helpTag;
};

/// The waypoint map's layout: the node's URL as title, previous pages on the left, next pages on
/// the right, each row with its label, link count and two-tone bar. A pure function of its
/// inputs, so it is tested without a window.
class QXWayPointLayout {
public:
  /// Where the rows of each side come from: the node's sorted lists (highest count first, at
  /// most 101 entries), or its count dictionaries in their own order.
  enum class RowSource { SortedLists, Dictionaries };

  static constexpr uint32_t kEmptyPanel = 0xDDDDDD;
  static constexpr uint32_t kFrame = 0x888888;
  static constexpr uint32_t kBackground = 0xFFFFFF;
  static constexpr uint32_t kInk = 0x111111;
  static constexpr uint32_t kShare = 0x6BB0F6;
  static constexpr uint32_t kRest = 0xDCDEDE;

  /// The help tag of the map of `node` (none: the empty panel): the offer to open its URL, or
  /// the URL alone when it is no address that may be opened.
  static QString HelpTag(const QXPathWaypoint *node);
  /// The map of `node` (none: the empty panel) over `size`. The node's sorted lists must be
  /// current (`QXPathWaypoint::Sort`) when rows come from them; the node is only read.
  /// `relative`: a bar's share is the count over the side's largest count, else over its sum.
  /// The measurer's text size is changed.
  static QXWayPointDrawing Build(const QXPathWaypoint *node, QSize size, QXTextMeasurer &measurer, bool relative,
                                 RowSource source = RowSource::SortedLists);
};
