/*
 * Tests the text-shortening helpers in QXTools. TruncateMeasured gets a counting measure of ten
 * pixels per UTF-16 unit, so every expected cut can be worked out by hand and the number of width
 * measurements can be bounded. Truncate and TruncateStrict get a real QPainter, and their results
 * are checked against font metrics taken from the same font and device. The table covers text that
 * fits, an exact fit under the strict flag, limits narrower than the dots, empty text and a
 * surrogate pair.
 */
#include "app/shared/QXToolsTruncate.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <cmath>

namespace {

// Ten pixels per UTF-16 unit; counts the measurements.
struct Monospace {
  // Counts every width request, so the test can check how many measurements the search made.
  int calls = 0;
  qreal operator()(const QString &s) {
    ++calls;
    // Linear in length: "ab..." is 5 units, so it measures 50 pixels.
    return 10.0 * qreal(s.size());
  }
};

} // namespace

TEST(QXToolsTruncate, SearchOnAMeasure) {
  const QString hundred = QString(100, QLatin1Char('x'));
  struct Row {
    const char *name;
    QString text;
    qreal width;
    bool strict;
    QString expected;
  };
  // Worked rows: "abcdef" is 60 px, so at 59 "abc..." (60) is too wide and "ab..." (50) fits. At
  // 255 px, 22 x's plus the dots give 250 and 23 would give 260. Under strict an exact fit is
  // still shortened, but "abc..." at exactly 60 px is accepted. The dots are returned even when
  // they are wider than the limit.
  const Row rows[] = {
      {"fits with room", QStringLiteral("abcdef"), 100, false, QStringLiteral("abcdef")},
      {"fits exactly", QStringLiteral("abcdef"), 60, false, QStringLiteral("abcdef")},
      {"fits exactly, strict", QStringLiteral("abcdef"), 60, true, QStringLiteral("abc...")},
      {"one pixel short", QStringLiteral("abcdef"), 59, false, QStringLiteral("ab...")},
      {"limit narrower than the dots", QStringLiteral("abcdef"), 20, false, QStringLiteral("...")},
      {"limit narrower than the dots, strict", QStringLiteral("abcdef"), 20, true, QStringLiteral("...")},
      {"zero width", QStringLiteral("a"), 0, false, QStringLiteral("...")},
      {"long text", hundred, 255, false, hundred.left(22) + QStringLiteral("...")},
      {"the empty text stays empty", QString(), 0, true, QString()},
      // "a" + U+1F600 (two units) + "bcdef": a cut after the high surrogate keeps "a" only.
      {"no cut inside a surrogate pair",
       QStringLiteral("a") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("bcdef"), 50, false,
       QStringLiteral("a...")},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    Monospace measure;
    // std::ref passes the Monospace object itself, so calls are counted on measure even if
    // TruncateMeasured takes its callable by value.
    const QString result = QXTools::TruncateMeasured(row.text, row.width, row.strict, std::ref(measure));
    EXPECT_EQ(result, row.expected);
    const qsizetype n = row.text.size();
    // A logarithmic bound on measurements: n = 100 allows 1 + 7 = 8 calls and n = 6 allows 4;
    // empty or one-unit text allows a single call.
    const int bound = n > 1 ? 1 + int(std::ceil(std::log2(double(n)))) : 1;
    EXPECT_LE(measure.calls, bound);
  }
}

TEST(QXToolsTruncate, PainterFormsMeasureWithTheCurrentFont) {
  QImage image(400, 40, QImage::Format_ARGB32);
  QPainter g(&image);
  QFont font = g.font();
  font.setPixelSize(14);
  g.setFont(font);
  // Built from the painter's own font and device, so these widths match what Truncate measures.
  const QFontMetricsF metrics(g.font(), g.device());
  const QString text = QStringLiteral("Requested pages of the last week");
  // One pixel past the rounded-up advance, so the text is strictly narrower than the limit and
  // even TruncateStrict keeps it whole.
  const int wide = int(std::ceil(metrics.horizontalAdvance(text))) + 1;
  EXPECT_EQ(QXTools::Truncate(g, text, wide), text);
  EXPECT_EQ(QXTools::TruncateStrict(g, text, wide), text);

  const int narrow = int(metrics.horizontalAdvance(text) / 2);
  const QString shortened = QXTools::Truncate(g, text, narrow);
  ASSERT_TRUE(shortened.endsWith(QStringLiteral("...")));
  EXPECT_TRUE(text.startsWith(shortened.chopped(3)));
  EXPECT_LE(metrics.horizontalAdvance(shortened), narrow);
  // One more character would not fit.
  const QString longer = text.left(shortened.size() - 2) + QStringLiteral("...");
  EXPECT_GT(metrics.horizontalAdvance(longer), narrow);
  EXPECT_EQ(QXTools::Truncate(g, text, 1), QStringLiteral("..."));
  EXPECT_EQ(QXTools::TruncateStrict(g, text, 1), QStringLiteral("..."));
}
