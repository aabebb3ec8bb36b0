#include "details/QXWebAddress.h"

#include "app/shared/QXTools.h"

#include <QByteArray>

namespace {

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The characters a URL holds as they stand: RFC 3986's unreserved and reserved ones, except
// "[", "]" and "#", which only some parts may hold, and "%", which only starts an escape.
bool IsPlainURLByte(char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
    return true;
  switch (c) {
  case '-':
  case '.':
  case '_':
  case '~':
  case ':':
  case '/':
  case '?':
  case '@':
  case '!':
  case '$':
  case '&':
  case '\'':
  case '(':
  case ')':
  case '*':
  case '+':
  case ',':
  case ';':
  case '=':
    return true;
  default:
    return false;
  }
}

// The text's bytes (log bytes are shown as ISO Latin-1; anything beyond it as UTF-8), with every
// byte a URL cannot hold where it stands percent-encoded. Escapes already in the text stay.
QByteArray EncodedURL(const QString &text) {
  QByteArray bytes;
  bytes.reserve(text.size());
  for (const QChar c : text) {
    if (c.unicode() <= 0xFF)
      bytes.append(char(c.unicode()));
    else
      bytes.append(QString(c).toUtf8());
  }
  const qsizetype schemeEnd = bytes.indexOf("://");
  const qsizetype hostStart = schemeEnd < 0 ? 0 : schemeEnd + 3;
  QByteArray out;
  out.reserve(bytes.size() + bytes.size() / 4);
  bool inHost = true;
  bool inFragment = false;
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (i >= hostStart && inHost && (c == '/' || c == '?' || c == '#'))
      inHost = false;
    bool plain = IsPlainURLByte(c);
    if (c == '[' || c == ']')
      plain = i >= hostStart && inHost; // an IPv6 address
    else if (c == '#')
      plain = !inFragment; // the first "#" begins the fragment
    else if (c == '%')
      plain = i + 2 < bytes.size() && IsHexDigit(bytes[i + 1]) && IsHexDigit(bytes[i + 2]);
    if (c == '#')
      inFragment = true;
    if (plain) {
      out.append(c);
      continue;
    }
    static const char kHex[] = "0123456789ABCDEF";
    out.append('%');
    out.append(kHex[(uchar(c) >> 4) & 0xF]);
    out.append(kHex[uchar(c) & 0xF]);
  }
  return out;
}

} // namespace

bool QXWebAddress::HasWebPrefix(const QString &text) {
  return text.startsWith(QLatin1String("http://")) || text.startsWith(QLatin1String("https://"));
}

std::optional<QUrl> QXWebAddress::Parse(const QString &text) {
  if (!HasWebPrefix(text))
    return std::nullopt;
  if (QXTools::HostPartMisleads(text))
    return std::nullopt;
  const QUrl url = QUrl::fromEncoded(EncodedURL(text), QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
    return std::nullopt;
  const QString scheme = url.scheme();
  if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
    return std::nullopt;
  return url;
}
