#include "platform/FtpAddress.h"

static const QLatin1String kSchemeEnd("://");

QString FtpAddress::WithoutPassword(const QString &address) {
  const qsizetype schemeEnd = address.indexOf(kSchemeEnd);
  const qsizetype authorityStart = schemeEnd < 0 ? 0 : schemeEnd + kSchemeEnd.size();
  qsizetype authorityEnd = address.indexOf(QLatin1Char('/'), authorityStart);
  if (authorityEnd < 0)
    authorityEnd = address.size();
  // The last "@" ends the user part, so a password holding an unescaped "@" goes as a whole.
  const qsizetype at = address.lastIndexOf(QLatin1Char('@'), authorityEnd - 1);
  if (at < authorityStart)
    return address;
  const qsizetype colon = address.indexOf(QLatin1Char(':'), authorityStart);
  if (colon < 0 || colon > at)
    return address;
  return address.left(colon) + address.mid(at);
}

bool FtpAddress::HasControlCharacters(const QString &text) {
  for (QChar c : text)
    if (c.category() == QChar::Other_Control)
      return true;
  return false;
}

QString FtpAddress::Scheme(const QString &address) {
  const qsizetype schemeEnd = address.indexOf(kSchemeEnd);
  return schemeEnd < 0 ? QStringLiteral("ftp") : address.left(schemeEnd).toLower();
}

QByteArray FtpAddress::FolderUrl(const QString &address) {
  QString url = address.contains(kSchemeEnd) ? address : QStringLiteral("ftp://") + address;
  if (!url.endsWith(QLatin1Char('/')))
    url += QLatin1Char('/');
  return url.toUtf8();
}

bool FtpAddress::IsBareName(const QString &name) {
  if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
    return false;
  return !name.contains(QLatin1Char('/')) && !HasControlCharacters(name);
}
