#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>

/// A file descriptor of the operating system, owned: closed when the object goes. Opening a
/// regular file, creating a new file under a name nothing held before, reading, writing and
/// renaming without replacing all go through here.
class NativeFile {
public:
  enum class OpenStatus { Ok, NotRegularFile, CannotOpen };
  /// Who may read and write a created file: its owner only (0600), or whom the umask allows.
  enum class Access { OwnerOnly, ByUmask };

  struct Opened;
  struct Created;

  NativeFile() = default;
  ~NativeFile();
  NativeFile(NativeFile &&other) noexcept;
  NativeFile &operator=(NativeFile &&other) noexcept;
  NativeFile(const NativeFile &) = delete;
  NativeFile &operator=(const NativeFile &) = delete;

  /// Opens a regular file for reading from start to end; a FIFO, device or folder is refused
  /// without blocking.
  [[nodiscard]] static Opened OpenRegular(const QString &path);
  /// Makes "<folder>/<prefix><six random letters and digits><suffix>", open for writing, trying
  /// fresh random parts while a name is taken. No path when none could be made.
  [[nodiscard]] static Created CreateNew(const QString &folder, const QString &prefix, const QString &suffix,
                                         Access access = Access::OwnerOnly);
  /// Makes the first path `candidates` yields that is free, asking it at most `attempts` times;
  /// any failure other than a taken name ends the search. The name is created exclusively, so a
  /// file or symbolic link someone else planted there is neither followed nor replaced.
  [[nodiscard]] static Created CreateFirstFree(const std::function<QString()> &candidates, int attempts,
                                               Access access = Access::OwnerOnly);
  /// Renames `from` to `to` unless anything is at `to`, a dangling symbolic link included; what
  /// is at `to` is never followed or replaced.
  [[nodiscard]] static bool RenameNoReplace(const QString &from, const QString &to);

  bool IsOpen() const { return myFd >= 0; }
  /// The bytes of one read into `target`: 0 at the end, -1 on an error (see `ErrorText`).
  [[nodiscard]] int64_t Read(char *target, size_t size);
  /// Writes all `size` bytes; false on an error.
  [[nodiscard]] bool Write(const char *data, size_t size);
  /// Closes the descriptor; false when the system reports a failure of the writes.
  [[nodiscard]] bool Close();
  /// A short description of the last failed call.
  QString ErrorText() const;

private:
  explicit NativeFile(int fd) : myFd(fd) {}

  int myFd = -1;
  int myError = 0;
};

struct NativeFile::Opened {
  NativeFile file;
  OpenStatus status = OpenStatus::CannotOpen;
  /// Length of the file in bytes.
  uint64_t size = 0;
};

struct NativeFile::Created {
  NativeFile file;
  /// Empty when no file was made.
  QString path;
};
