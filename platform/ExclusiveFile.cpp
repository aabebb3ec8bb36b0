#include "platform/ExclusiveFile.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kAttempts = 100;

QString randomPart() {
  static constexpr char kSigns[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  QString part(6, Qt::Uninitialized);
  for (QChar &sign : part)
    sign = QLatin1Char(kSigns[QRandomGenerator::system()->bounded(int(sizeof kSigns - 1))]);
  return part;
}

} // namespace

QString ExclusiveFile::Create(const QString &folder, const QString &prefix, const QString &suffix) {
  return CreateFirstFree([&] { return folder + QLatin1Char('/') + prefix + randomPart() + suffix; }, kAttempts);
}

QString ExclusiveFile::CreateFirstFree(const std::function<QString()> &candidates, int attempts) {
  for (int attempt = 0; attempt < attempts; ++attempt) {
    const QString path = candidates();
    // O_EXCL refuses any entry at the name, a dangling symbolic link included.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          0600);
    if (fd >= 0) {
      ::close(fd);
      return path;
    }
    if (errno != EEXIST)
      return {};
  }
  return {};
}
