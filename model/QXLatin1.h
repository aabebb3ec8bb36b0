#pragma once

#include <QByteArray>
#include <QString>

#include <string>
#include <string_view>

/// Log texts are bytes; windows show them decoded as ISO Latin-1.
namespace QXLatin1 {
inline QString ToQString(std::string_view bytes) {
  return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
}
/// Characters outside Latin-1 become "?".
inline std::string FromQString(const QString &text) {
  const QByteArray b = text.toLatin1();
  return std::string(b.constData(), size_t(b.size()));
}
} // namespace QXLatin1
