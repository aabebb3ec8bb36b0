#pragma once

#include <QString>

#include <functional>

namespace QXTools {

/// The search behind `Truncate` and `TruncateStrict` on any measure of a text's width: the
/// whole text once, then one prefix plus "..." per halving step (at most 1 + ceil(log2 n)
/// measurements for n characters). A prefix never ends inside a surrogate pair; the empty text
/// stays empty. Headless, so layouts measured without a screen shorten texts the same way.
QString TruncateMeasured(const QString &text, qreal width, bool strict,
                         const std::function<qreal(const QString &)> &measure);

} // namespace QXTools
