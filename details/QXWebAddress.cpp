#include "details/QXWebAddress.h"

bool QXWebAddress::HasWebPrefix(const QString &text) {
  return text.startsWith(QLatin1String("http://")) || text.startsWith(QLatin1String("https://"));
}

std::optional<QUrl> QXWebAddress::Parse(const QString &text) {
  if (!HasWebPrefix(text))
    return std::nullopt;
  const QUrl url(text, QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty())
    return std::nullopt;
  const QString scheme = url.scheme();
  if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
    return std::nullopt;
  return url;
}
