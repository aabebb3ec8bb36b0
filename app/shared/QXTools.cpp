#include "app/shared/QXTools.h"

#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

QString QXTools::LeftBut(const QString &text, int n) {
  if (n <= 0)
    return text;
  return n >= text.size() ? QString() : text.left(text.size() - n);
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

// The decimal number at the start of a date part, truncated to a 32-bit integer (saturating).
static int32_t LeadingInteger(const QString &part) {
  const QString t = part.trimmed();
  qsizetype i = 0;
  bool negative = false;
  if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
    negative = t[i++] == QLatin1Char('-');
  int64_t value = 0;
  for (; i < t.size() && t[i] >= QLatin1Char('0') && t[i] <= QLatin1Char('9'); ++i)
    value = std::min<int64_t>(value * 10 + (t[i].unicode() - '0'), int64_t(std::numeric_limits<int32_t>::max()) + 1);
  value = negative ? -value : value;
  if (value > std::numeric_limits<int32_t>::max())
    return std::numeric_limits<int32_t>::max();
  return int32_t(value);
}

std::optional<QDate> QXTools::GetDateForUSDateString(const QString &text) {
  if (text.isEmpty())
    return std::nullopt;
  const QStringList parts = text.split(QLatin1Char('/'));
  if (parts.size() != 3)
    return std::nullopt;
  // The year is written with four digits: "9/20/26" is no date, not one of the year 26.
  const QString &year = parts[2];
  if (year.size() != 4 ||
      !std::all_of(year.begin(), year.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }))
    return std::nullopt;
  // Built from all three numbers at once, so an impossible date gives none (no roll-over).
  const QDate date(LeadingInteger(parts[2]), LeadingInteger(parts[0]), LeadingInteger(parts[1]));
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
