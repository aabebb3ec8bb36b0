#include "app/shared/QXTools.h"

#include <QStringList>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cstdint>
#include <cstring>

QString QXTools::LeftBut(const QString &text, int n) {
  if (n <= 0)
    return text;
  return n >= text.size() ? QString() : text.left(text.size() - n);
}

QString QXTools::LeftWholeCharacters(const QString &text, qsizetype length) {
  if (text.size() <= length)
    return text;
  if (length <= 0)
    return QString();
  // Whether a character ends at `length` depends on the character after it, which may be a
  // surrogate pair; nothing further on matters.
  const QStringView head = QStringView(text).left(length + 2);
  QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, head);
  graphemes.setPosition(length);
  if (graphemes.isAtBoundary())
    return text.left(length);
  return text.left(std::max<qsizetype>(0, graphemes.toPreviousBoundary()));
}

QString QXTools::LeftWhole(const QString &text, qsizetype length) {
  QString whole = LeftWholeCharacters(text, length);
  if (!whole.isEmpty() || length <= 0 || text.size() <= length)
    return whole;
  // One character longer than the length (a letter with thousands of marks): cut between code
  // points.
  return text.left(text[length].isLowSurrogate() && text[length - 1].isHighSurrogate() ? length - 1 : length);
}

QString QXTools::RightBut(const QString &text, int n) {
  if (n <= 0)
    return text;
  return n >= text.size() ? QString() : text.mid(n);
}

std::string_view QXTools::LeftBut(std::string_view text, int n) {
  if (n <= 0)
    return text;
  return size_t(n) >= text.size() ? std::string_view() : text.substr(0, text.size() - size_t(n));
}

std::string_view QXTools::RightBut(std::string_view text, int n) {
  if (n <= 0)
    return text;
  return size_t(n) >= text.size() ? std::string_view() : text.substr(size_t(n));
}

// A date part: `min` to `max` ASCII digits and nothing else (no blank, sign or other digit);
// -1 for anything else.
static int DatePart(const QString &part, qsizetype min, qsizetype max) {
  if (part.size() < min || part.size() > max)
    return -1;
  int value = 0;
  for (QChar c : part) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9'))
      return -1;
    value = value * 10 + (c.unicode() - '0');
  }
  return value;
}

std::optional<QDate> QXTools::GetDateForUSDateString(const QString &text) {
  const QStringList parts = text.split(QLatin1Char('/'));
  if (parts.size() != 3)
    return std::nullopt;
  const int month = DatePart(parts[0], 1, 2);
  const int day = DatePart(parts[1], 1, 2);
  const int year = DatePart(parts[2], 4, 4);
  if (month < 0 || day < 0 || year < 0)
    return std::nullopt;
  // Built from all three numbers at once, so an impossible date gives none (no roll-over).
  const QDate date(year, month, day);
  if (!date.isValid())
    return std::nullopt;
  return date;
}

namespace {

// Hex digit values; -1 for anything else.
struct HexTable {
  int8_t value[256];
  constexpr HexTable() : value{} {
    for (int i = 0; i < 256; ++i)
      value[i] = -1;
    for (int i = 0; i < 10; ++i)
      value['0' + i] = int8_t(i);
    for (int i = 0; i < 6; ++i) {
      value['a' + i] = int8_t(10 + i);
      value['A' + i] = int8_t(10 + i);
    }
  }
};
constexpr HexTable theHex;

int HexDigit(unsigned c) {
  return c < 256 ? theHex.value[c] : -1;
}

// The byte an escape's two characters stand for; -1 unless both are hex digits.
int EscapeValue(unsigned first, unsigned second) {
  const int hi = HexDigit(first);
  const int lo = HexDigit(second);
  return hi < 0 || lo < 0 ? -1 : hi * 16 + lo;
}

// The first `c` in [from, end), or end.
const char *Find(const char *from, const char *end, char c) {
  const void *at = from == end ? nullptr : std::memchr(from, c, size_t(end - from));
  return at ? static_cast<const char *>(at) : end;
}

} // namespace

void QXTools::EncodedURL2URL(std::string_view encoded, std::string &out) {
  const char *p = encoded.data();
  const char *const end = p + encoded.size();
  // Up to the first "%" or "+" (found with memchr) the text is copied whole; most log
  // fields hold neither.
  const char *first = Find(p, Find(p, end, '%'), '+');
  out.append(p, first);
  if (first == end)
    return;
  p = first;
  out.reserve(out.size() + size_t(end - p));
  while (p != end) {
    if (*p == '+') {
      out.push_back(' ');
      ++p;
    } else if (*p == '%') {
      const int value = end - p < 3 ? -1 : EscapeValue(uint8_t(p[1]), uint8_t(p[2]));
      if (value < 0) {
        // No escape (too close to the end, or not two hex digits): the "%" is copied as it
        // stands and what follows it is decoded as usual.
        out.push_back('%');
        ++p;
        continue;
      }
      out.push_back(char(value));
      p += 3;
    } else {
      const char *run = p + 1;
      while (run != end && *run != '%' && *run != '+')
        ++run;
      out.append(p, run);
      p = run;
    }
  }
}

std::string QXTools::EncodedURL2URL(std::string_view encoded) {
  std::string out;
  EncodedURL2URL(encoded, out);
  return out;
}

bool QXTools::HostPartMisleads(const QString &address) {
  const qsizetype scheme = address.indexOf(QLatin1String("://"));
  if (scheme < 0)
    return false;
  for (qsizetype i = scheme + 3; i < address.size(); ++i) {
    const QChar c = address[i];
    if (c == QLatin1Char('/') || c == QLatin1Char('?') || c == QLatin1Char('#'))
      return false;
    if (c == QLatin1Char('@') || c == QLatin1Char('\\'))
      return true;
  }
  return false;
}

QString QXTools::EncodedURL2URL(const QString &encoded) {
  const qsizetype n = encoded.size();
  if (!encoded.contains(QLatin1Char('%')) && !encoded.contains(QLatin1Char('+')))
    return encoded;
  QString out;
  out.reserve(n);
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = encoded[i];
    if (c == QLatin1Char('+')) {
      out += QLatin1Char(' ');
    } else if (const int value = c == QLatin1Char('%') && n - i >= 3
                                     ? EscapeValue(encoded[i + 1].unicode(), encoded[i + 2].unicode())
                                     : -1;
               value >= 0) {
      out += QChar(char16_t(value));
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}
