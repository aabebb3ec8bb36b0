#pragma once

#include <QString>

#include <functional>

class QPainter;

/// Shortening a text with "..." until it fits a width in pixels.
namespace QXTools {

/// The text when its width in the painter's current font is at most `width`; otherwise its
/// longest prefix that fits with "..." after it, or "..." alone when no prefix fits.
QString Truncate(QPainter &g, const QString &text, int width);
/// As `Truncate`, but a text exactly `width` wide is shortened too.
QString TruncateStrict(QPainter &g, const QString &text, int width);

/// The search of both on any measure of a text's width: the whole text once, then one prefix
/// plus "..." per halving step (at most 1 + ceil(log2 n) measurements for n characters). A
/// prefix never ends inside a surrogate pair; the empty text stays empty.
QString TruncateMeasured(const QString &text, qreal width, bool strict,
                         const std::function<qreal(const QString &)> &measure);

} // namespace QXTools
