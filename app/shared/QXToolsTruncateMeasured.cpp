/*
 * Finds, by binary search on prefix length, the longest prefix that still fits when "..." is
 * appended.
 */
#include "app/shared/QXToolsTruncateMeasured.h"

QString QXTools::TruncateMeasured(const QString &text, qreal width, bool strict,
                                  const std::function<qreal(const QString &)> &measure) {
  if (text.isEmpty())
    return text;
  const qreal whole = measure(text);
  if (strict ? whole < width : whole <= width)
    return text;
  const QString ellipsis = QStringLiteral("...");
  // The longest prefix that fits with "..." after it: lo - 1 characters.
  qsizetype lo = 1;
  qsizetype hi = text.size();
  QString candidate;
  // Example with 10 characters where 4 fit: (lo, hi) goes from (1, 10) to (1, 5), then (4, 5),
  // then (5, 5), which keeps 4 characters.
  while (lo < hi) {
    const qsizetype mid = (lo + hi) / 2;
    candidate = text.left(mid);
    candidate += ellipsis;
    if (measure(candidate) <= width)
      lo = mid + 1;
    else
      hi = mid;
  }
  qsizetype keep = lo - 1;
  // Dropping a trailing high surrogate keeps the cut from splitting a pair. The result may then be
  // one character shorter than the search found.
  if (keep > 0 && text[keep - 1].isHighSurrogate())
    --keep;
  return text.left(keep) + ellipsis;
}
