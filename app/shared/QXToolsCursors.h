#pragma once

#include <QPixmap>

namespace QXTools {

/// The cursor shown while a picture (a chart) is dragged out: an arrow carrying a small
/// picture. 32 x 32 pixels, transparent around it, hot spot at the arrow's tip (0, 0).
/// Drawn once and kept.
const QPixmap &DragCursorPicture();

} // namespace QXTools
