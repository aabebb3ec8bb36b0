#pragma once

#include "charts/Group2D.h"

class QFont;
class QPainter;

/// Draws the chart shapes with a QPainter: on screen, into a QImage and on a printer alike.
/// This is the one place where shape angles become Qt's (counter-clockwise degrees).
namespace QXGraphics2D {

/// Draws every shape of the group, offset by (x + group.X, y + group.Y). Texts use `font` at
/// each shape's own size and weight. The painter's state is restored afterwards.
void DrawObject(QPainter &g, const Group2D &group, const QFont &font, double x = 0.0, double y = 0.0);
void DrawObject(QPainter &g, const Shape2D &shape, const QFont &font, double x = 0.0, double y = 0.0);

} // namespace QXGraphics2D
