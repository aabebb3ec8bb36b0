/*
 * Wraps a POSIX file descriptor with move-only ownership, so exactly one object closes it. The
 * static factories open or create a descriptor and return it inside an Opened or Created result;
 * on failure the NativeFile there holds -1. Read, Write and Close store errno in myError, and
 * ErrorText turns that value into text. CreateNew builds random names and leaves the
 * exclusive-create loop to CreateFirstFree. RenameNoReplace works on paths alone and needs no open
 * object.
 */
#include "platform/NativeFile.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// Number of names CreateNew tries; a try fails over to the next name only when the name is already
// taken.
constexpr int kCreateAttempts = 100;

// bounded(62) picks among the 62 letters and digits, because sizeof kSigns is 63 and includes the
// terminating NUL.
QString randomPart() {
  static constexpr char kSigns[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  QString part(6, Qt::Uninitialized);
  for (QChar &sign : part)
    sign = QLatin1Char(kSigns[QRandomGenerator::system()->bounded(int(sizeof kSigns - 1))]);
  return part;
}

} // namespace

// Errors from close are lost here; a caller that needs them calls Close first, which sets myFd to
// -1 so this does nothing.
NativeFile::~NativeFile() {
  if (myFd >= 0)
    ::close(myFd);
}

// The moved-from object keeps -1 and error 0, so its destructor closes nothing.
NativeFile::NativeFile(NativeFile &&other) noexcept
    : myFd(std::exchange(other.myFd, -1)), myError(std::exchange(other.myError, 0)) {}

// The self-check keeps a self-move from closing the descriptor it is about to keep.
NativeFile &NativeFile::operator=(NativeFile &&other) noexcept {
  if (this != &other) {
    if (myFd >= 0)
      ::close(myFd);
    myFd = std::exchange(other.myFd, -1);
    myError = std::exchange(other.myError, 0);
  }
  return *this;
}

NativeFile::Opened NativeFile::OpenRegular(const QString &path) {
  // The defaults are CannotOpen and an empty file, which is what a failed open returns.
  Opened result;
  // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused below anyway.
  NativeFile file(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (!file.IsOpen())
    return result;
  struct stat st {};
  // fstat checks the object that was actually opened, not whatever the path names now; a failing
  // fstat is also reported as NotRegularFile.
  if (::fstat(file.myFd, &st) != 0 || !S_ISREG(st.st_mode)) {
    result.status = OpenStatus::NotRegularFile;
    return result;
  }
  // Blocking mode is restored once the file is known to be regular, so later reads wait normally;
  // if F_GETFL fails the flag stays set.
  const int flags = ::fcntl(file.myFd, F_GETFL);
  if (flags >= 0)
    ::fcntl(file.myFd, F_SETFL, flags & ~O_NONBLOCK);
#ifdef POSIX_FADV_SEQUENTIAL
  ::posix_fadvise(file.myFd, 0, 0, POSIX_FADV_SEQUENTIAL);
#endif
  // Moving leaves the local `file` at -1, so leaving the function does not close the descriptor.
  result.file = std::move(file);
  result.status = OpenStatus::Ok;
  // The size comes from the same fstat as the type check.
  result.size = uint64_t(st.st_size);
  return result;
}

NativeFile::Created NativeFile::CreateNew(const QString &folder, const QString &prefix, const QString &suffix,
                                          Access access) {
  // The lambda captures by reference, which holds because CreateFirstFree calls it only during
  // this call.
  return CreateFirstFree([&] { return folder + QLatin1Char('/') + prefix + randomPart() + suffix; }, kCreateAttempts,
                         access);
}

NativeFile::Created NativeFile::CreateFirstFree(const std::function<QString()> &candidates, int attempts,
                                                Access access) {
  // 0666 is still reduced by the umask, e.g. umask 022 gives 0644.
  const mode_t mode = access == Access::OwnerOnly ? 0600 : 0666;
  for (int attempt = 0; attempt < attempts; ++attempt) {
    const QString path = candidates();
    // O_EXCL refuses any entry at the name, a dangling symbolic link included.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    // On failure, {} gives an empty path and a closed file.
    if (fd >= 0)
      return {NativeFile(fd), path};
    // Other errors, such as a missing folder or no permission, would repeat for every name, so the
    // search stops.
    if (errno != EEXIST)
      return {};
  }
  // Also reached when `attempts` is zero or less.
  return {};
}

bool NativeFile::RenameNoReplace(const QString &from, const QString &to) {
  const QByteArray a = QFile::encodeName(from);
  const QByteArray b = QFile::encodeName(to);
  // AT_FDCWD makes relative paths resolve against the current directory, as rename would.
  if (::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_NOREPLACE) == 0)
    return true;
  // EINVAL means the file system rejects the flag and ENOSYS means the kernel lacks the call; any
  // other failure, such as a taken `to`, is final.
  if (errno != EINVAL && errno != ENOSYS)
    return false;
  // File systems without the flag: a hard link fails when the name is taken.
  if (::link(a.constData(), b.constData()) != 0)
    return false;
  ::unlink(a.constData());
  return true;
}

int64_t NativeFile::Read(char *target, size_t size) {
  // A single read may return fewer bytes than `size`; EINTR restarts it instead of reporting an
  // error.
  ssize_t got = 0;
  do {
    got = ::read(myFd, target, size);
  } while (got < 0 && errno == EINTR);
  if (got < 0)
    myError = errno;
  return int64_t(got);
}

// Short writes advance the data, e.g. 10 bytes with a first write of 4 go on with 6; a zero return
// would loop forever, so it counts as EIO.
bool NativeFile::Write(const char *data, size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(myFd, data, size);
    if (written < 0 && errno == EINTR)
      continue;
    if (written <= 0) {
      myError = written < 0 ? errno : EIO;
      return false;
    }
    data += written;
    size -= size_t(written);
  }
  return true;
}

bool NativeFile::Close() {
  // A file that is closed or was never opened counts as a success.
  if (myFd < 0)
    return true;
  // The descriptor is given up before close reports, so neither a second Close nor the destructor
  // closes it again.
  const int status = ::close(std::exchange(myFd, -1));
  if (status != 0)
    myError = errno;
  return status == 0;
}

QString NativeFile::ErrorText() const {
  // strerror's text is in the local 8-bit encoding.
  return QString::fromLocal8Bit(std::strerror(myError));
}
