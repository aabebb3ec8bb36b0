/*
 * Binds the painter's current font and device to the width search in TruncateMeasured. The two
 * public functions differ only in whether an exact fit counts as fitting.
 */
#include "app/shared/QXToolsTruncate.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {

QString TruncateIn(QPainter &g, const QString &text, int width, bool strict) {
  const QFontMetricsF metrics(g.font(), g.device());
  return QXTools::TruncateMeasured(text, qreal(width), strict,
                                   [&metrics](const QString &s) { return metrics.horizontalAdvance(s); });
}

} // namespace

QString QXTools::Truncate(QPainter &g, const QString &text, int width) {
  return TruncateIn(g, text, width, false);
}

QString QXTools::TruncateStrict(QPainter &g, const QString &text, int width) {
  return TruncateIn(g, text, width, true);
}
