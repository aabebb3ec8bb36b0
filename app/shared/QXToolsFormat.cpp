/*
 * Formats a number by a picture mask. Tokens reads the mask into digit places ("#" optional, "0"
 * always shown), grouping commas, sign places, one decimal point and literals. Format splits the
 * tokens at the point, rounds the absolute value to as many decimals as the fraction has places,
 * fills the integer places right to left and the fraction left to right. Str gives the plain
 * shortest text of a number.
 */
#include "app/shared/QXToolsFormat.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Only the first "." in a mask is a Point; later ones are plain Literal text, as Tokens decides.
enum class Kind { Hash, Zero, Comma, Point, Minus, Plus, Literal };

struct Token {
  Kind kind;
  QChar ch;
};

bool IsDigitPlace(const Token &t) {
  return t.kind == Kind::Hash || t.kind == Kind::Zero;
}

std::vector<Token> Tokens(const QString &mask) {
  std::vector<Token> tokens;
  bool seenPoint = false;
  for (qsizetype i = 0; i < mask.size(); ++i) {
    const QChar c = mask[i];
    if (c == QLatin1Char('\\')) {
      // A trailing backslash escapes nothing and is dropped.
      if (i + 1 < mask.size())
        tokens.push_back({Kind::Literal, mask[++i]});
      continue;
    }
    Kind kind = Kind::Literal;
    switch (c.unicode()) {
    case '#':
      kind = Kind::Hash;
      break;
    case '0':
      kind = Kind::Zero;
      break;
    case ',':
      kind = Kind::Comma;
      break;
    case '.':
      kind = seenPoint ? Kind::Literal : Kind::Point;
      seenPoint = true;
      break;
    case '-':
      kind = Kind::Minus;
      break;
    case '+':
      kind = Kind::Plus;
      break;
    default:
      break;
    }
    tokens.push_back({kind, c});
  }
  return tokens;
}

// One character of the result; digits are marked so grouping and the sign can find them.
struct Out {
  QChar ch;
  bool digit;
};

} // namespace

// Example: 1234.5 with "#,##0.00" rounds to "1234.50"; the "0" place takes 4, the next two "#"
// places 3 and 2, the leftmost "#" the rest, 1, and grouping adds the comma: "1,234.50".
QString QXTools::Format(double number, const QString &mask) {
  if (std::isnan(number))
    return QStringLiteral("NaN");
  if (std::isinf(number))
    return number < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");

  const std::vector<Token> tokens = Tokens(mask);
  std::vector<Token> intPart;
  std::vector<Token> fracPart;
  bool hasPoint = false;
  for (const Token &t : tokens) {
    if (t.kind == Kind::Point) {
      hasPoint = true;
      continue;
    }
    (hasPoint ? fracPart : intPart).push_back(t);
  }

  // Fraction digit places set how many decimals the number is rounded to; literals and signs in
  // the fraction do not count.
  int fracPlaces = 0;
  for (const Token &t : fracPart)
    fracPlaces += IsDigitPlace(t) ? 1 : 0;
  int intPlaces = 0;
  int minIntDigits = 0;
  bool grouping = false;
  bool hasSign = false;
  for (const Token &t : tokens)
    hasSign = hasSign || t.kind == Kind::Minus || t.kind == Kind::Plus;
  for (const Token &t : intPart) {
    if (IsDigitPlace(t)) {
      ++intPlaces;
      // Every place from the first "0" on is always shown.
      if (t.kind == Kind::Zero || minIntDigits > 0)
        ++minIntDigits;
    }
    grouping = grouping || t.kind == Kind::Comma;
  }

  // Qt's fixed form rounds the exact binary value half away from zero.
  const QString fixed = QString::number(std::fabs(number), 'f', fracPlaces);
  const qsizetype point = fixed.indexOf(QLatin1Char('.'));
  QString intDigits = point < 0 ? fixed : fixed.left(point);
  const QString fracDigits = point < 0 ? QString() : fixed.mid(point + 1);
  // A number that rounds to zero shows no sign.
  const bool negative =
      number < 0 && std::any_of(fixed.begin(), fixed.end(), [](QChar c) { return c >= u'1' && c <= u'9'; });
  // A zero integer part counts as no digits, so "#.##" shows 0.25 as ".25"; "0" places bring zeros
  // back through the padding below.
  if (intDigits == QLatin1String("0"))
    intDigits.clear();
  while (intDigits.size() < minIntDigits)
    intDigits.prepend(QLatin1Char('0'));

  // Fraction: "#" places drop trailing zeros, up to the last "0" place.
  std::vector<bool> keepFrac(size_t(fracPlaces), true);
  {
    // Example: 2.5 with "0.0##" gives "2.500"; the two "#" places hold zeros and are dropped, and
    // the "0" place stops the walk: "2.5".
    int k = fracPlaces - 1;
    for (auto it = fracPart.rbegin(); it != fracPart.rend() && k >= 0; ++it) {
      if (!IsDigitPlace(*it))
        continue;
      if (it->kind == Kind::Zero || fracDigits[k] != QLatin1Char('0'))
        break;
      keepFrac[size_t(k--)] = false;
    }
  }
  bool anyFracDigit = false;
  for (bool keep : keepFrac)
    anyFracDigit = anyFracDigit || keep;
  // With nothing else to show, a lone "0" keeps the result from being empty or a bare point.
  if (intDigits.isEmpty() && !anyFracDigit)
    intDigits = QStringLiteral("0");

  const auto signText = [negative](Kind kind) -> QString {
    if (negative)
      return QStringLiteral("-");
    return kind == Kind::Plus ? QStringLiteral("+") : QString();
  };

  // Integer part, right to left: each place takes one digit, the leftmost all that remain.
  std::vector<Out> intOut;
  {
    qsizetype remaining = intDigits.size();
    int placesLeft = intPlaces;
    // Comma tokens emit nothing here; their only effect is to turn grouping on.
    for (auto it = intPart.rbegin(); it != intPart.rend(); ++it) {
      if (IsDigitPlace(*it)) {
        --placesLeft;
        // Example: 12345 with "#0" gives "5" to the "0" place and "1234" to the leftmost "#", so
        // digits beyond the places are never lost.
        const qsizetype take = placesLeft == 0 ? remaining : std::min<qsizetype>(1, remaining);
        for (qsizetype k = 0; k < take; ++k)
          intOut.push_back({intDigits[--remaining], true});
      } else if (it->kind == Kind::Minus || it->kind == Kind::Plus) {
        const QString s = signText(it->kind);
        for (auto c = s.rbegin(); c != s.rend(); ++c)
          intOut.push_back({*c, false});
      } else if (it->kind == Kind::Literal) {
        intOut.push_back({it->ch, false});
      }
    }
    // For a mask such as ".00" the integer digits appear just before the point: 3.14 gives "3.14".
    if (intPlaces == 0) {
      // No integer place: the digits stand at the end of the integer part.
      std::vector<Out> digits;
      for (qsizetype k = intDigits.size(); k > 0; --k)
        digits.push_back({intDigits[k - 1], true});
      intOut.insert(intOut.begin(), digits.begin(), digits.end());
    }
  }
  // intOut is reversed here: index 0 is the rightmost character.
  if (grouping) {
    // Commas come after every third digit counted from the right, never before the leftmost digit:
    // 123456 gives "123,456", not ",123,456".
    std::vector<Out> grouped;
    int digitsSeen = 0;
    int digitsTotal = 0;
    for (const Out &o : intOut)
      digitsTotal += o.digit ? 1 : 0;
    for (const Out &o : intOut) {
      if (o.digit) {
        if (digitsSeen > 0 && digitsSeen % 3 == 0 && digitsSeen < digitsTotal)
          grouped.push_back({QLatin1Char(','), false});
        ++digitsSeen;
      }
      grouped.push_back(o);
    }
    intOut = std::move(grouped);
  }
  // Without a sign place the minus goes just left of the leftmost digit, after any literal prefix:
  // -5 with "$0" gives "$-5".
  if (negative && !hasSign) {
    // Before the leftmost digit, or at the point when the integer part shows none.
    size_t at = 0;
    for (size_t k = 0; k < intOut.size(); ++k)
      if (intOut[k].digit)
        at = k + 1;
    intOut.insert(intOut.begin() + qsizetype(at), Out{QLatin1Char('-'), false});
  }

  QString text;
  for (auto it = intOut.rbegin(); it != intOut.rend(); ++it)
    text += it->ch;
  if (hasPoint)
    text += QLatin1Char('.');
  int k = 0;
  for (const Token &t : fracPart) {
    if (IsDigitPlace(t)) {
      if (keepFrac[size_t(k)])
        text += fracDigits[k];
      ++k;
    } else if (t.kind == Kind::Minus || t.kind == Kind::Plus) {
      text += signText(t.kind);
    } else if (t.kind == Kind::Literal) {
      text += t.ch;
    }
  }
  return text;
}

// Whole numbers below 1e15 in size print as integers (3.0 gives "3"); all others use Qt's shortest
// "g" form that reads back as the same double.
QString QXTools::Str(double number) {
  if (std::isfinite(number) && number == std::trunc(number) && std::fabs(number) < 1e15)
    return QString::number(qint64(number));
  return QString::number(number, 'g', QLocale::FloatingPointShortest);
}
