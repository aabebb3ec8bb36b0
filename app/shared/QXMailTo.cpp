/*
 * Builds mailto: URLs from an address, a subject and an optional body. Subject and body are
 * percent-encoded with their line ends made uniform, while the address is taken as UTF-8 without
 * encoding.
 */
#include "app/shared/QXMailTo.h"

#include <QRegularExpression>

namespace QXMailTo {

namespace {

QByteArray Encode(const QString &text) {
  // Example: "a\nb" and "a\r\nb" both become "a%0D%0Ab"; the longer alternative comes first, so a
  // CR LF is never read as two line ends.
  static const QRegularExpression kLineEnd(QStringLiteral("\r\n|\r|\n"));
  QString lines = text;
  lines.replace(kLineEnd, QStringLiteral("\r\n"));
  return QUrl::toPercentEncoding(lines);
}

QUrl FromEncoded(const QByteArray &encoded) {
  // In strict mode a malformed address gives an invalid QUrl rather than a corrected one.
  return QUrl::fromEncoded(encoded, QUrl::StrictMode);
}

} // namespace

QUrl Compose(const QString &address, const QString &subject) {
  return FromEncoded("mailto:" + address.toUtf8() + "?subject=" + Encode(subject));
}

QUrl Compose(const QString &address, const QString &subject, const QString &body) {
  return FromEncoded("mailto:" + address.toUtf8() + "?subject=" + Encode(subject) + "&body=" + Encode(body));
}

} // namespace QXMailTo
