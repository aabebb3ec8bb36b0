#include "platform/FolderListing.h"

#include <QByteArray>
#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <dirent.h>
#include <memory>
#include <utility>
#include <vector>

namespace FolderListing {

QStringList UndecodableNames(const QString &folder) {
  const std::unique_ptr<DIR, int (*)(DIR *)> dir(::opendir(QFile::encodeName(folder).constData()), &::closedir);
  if (!dir)
    return {};
  std::vector<std::pair<QByteArray, QString>> names;
  while (const dirent *entry = ::readdir(dir.get())) {
    const QByteArray name(entry->d_name);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(name);
    if (decoder.hasError())
      names.emplace_back(name, std::move(text));
  }
  std::sort(names.begin(), names.end());
  QStringList decoded;
  for (auto &[bytes, text] : names)
    decoded << std::move(text);
  return decoded;
}

} // namespace FolderListing
