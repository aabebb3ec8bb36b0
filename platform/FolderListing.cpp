#include "platform/FolderListing.h"

#include <QByteArray>
#include <QFile>
#include <QStringDecoder>
#include <QUrl>

#include <algorithm>
#include <dirent.h>
#include <memory>
#include <utility>
#include <vector>

namespace FolderListing {

namespace {

// The bytes decoded as UTF-8, invalid sequences as replacement characters; `valid` tells
// whether there were none.
QString DecodeUtf8(const QByteArray &bytes, bool &valid) {
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = decoder(bytes);
  valid = !decoder.hasError();
  return text;
}

} // namespace

QStringList UndecodableNames(const QString &folder) {
  const std::unique_ptr<DIR, int (*)(DIR *)> dir(::opendir(QFile::encodeName(folder).constData()), &::closedir);
  if (!dir)
    return {};
  std::vector<std::pair<QByteArray, QString>> names;
  while (const dirent *entry = ::readdir(dir.get())) {
    const QByteArray name(entry->d_name);
    bool valid = true;
    QString text = DecodeUtf8(name, valid);
    if (!valid)
      names.emplace_back(name, std::move(text));
  }
  std::sort(names.begin(), names.end());
  QStringList decoded;
  for (auto &[bytes, text] : names)
    decoded << std::move(text);
  return decoded;
}

std::optional<QString> UndecodableName(const QUrl &url) {
  if (!url.isLocalFile())
    return std::nullopt;
  // The encoded form keeps the path's bytes; the decoded one has lost them to replacement characters.
  QByteArray path = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
  while (path.size() > 1 && path.endsWith('/'))
    path.chop(1);
  bool valid = true;
  DecodeUtf8(path, valid);
  if (valid)
    return std::nullopt;
  return DecodeUtf8(path.mid(path.lastIndexOf('/') + 1), valid);
}

} // namespace FolderListing
