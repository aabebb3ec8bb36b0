#pragma once

#include "app/shared/QXToolsTruncateMeasured.h"

#include <QString>

class QPainter;

/// Shortening a text with "..." until it fits a width in pixels of a painter's font.
namespace QXTools {

/// The text when its width in the painter's current font is at most `width`; otherwise its
/// longest prefix that fits with "..." after it, or "..." alone when no prefix fits.
QString Truncate(QPainter &g, const QString &text, int width);
/// As `Truncate`, but a text exactly `width` wide is shortened too.
QString TruncateStrict(QPainter &g, const QString &text, int width);

} // namespace QXTools
