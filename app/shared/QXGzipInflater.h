#pragma once

#include <QString>

#include <cstddef>
#include <memory>

class NativeFile;

/// Inflates the gzip data of an open file with ISA-L's streaming inflate, which is several times
/// faster than zlib's. Members follow one another; bytes after the last member that start no
/// member are ignored; a file that does not start like gzip is passed through as it stands.
/// Every byte inflated before damage is delivered, and each member's CRC-32 and length are
/// checked at its end. The file stays the caller's and must outlive the inflater.
class QXGzipInflater {
public:
  explicit QXGzipInflater(NativeFile &file);
  ~QXGzipInflater();
  QXGzipInflater(const QXGzipInflater &) = delete;
  QXGzipInflater &operator=(const QXGzipInflater &) = delete;

  /// Up to `size` inflated bytes into `target`; fewer only at the end or after an error.
  [[nodiscard]] size_t Read(char *target, size_t size);
  /// The data is used up (or failed): `Read` gives nothing more.
  bool AtEnd() const { return myState == State::Done; }
  /// The data does not start like gzip and is passed through as it stands (known after the
  /// first `Read`).
  bool IsPassedThrough() const { return myPassedThrough; }
  bool HasFailed() const { return myFailed; }
  /// A short description of the read or inflate error.
  const QString &ErrorText() const { return myErrorText; }

private:
  enum class State { Start, Member, BetweenMembers, Stored, Done };
  struct Stream;

  /// Reads compressed input until `bytes` are at hand or the file ends; false on an error.
  bool NeedInput(size_t bytes);
  bool StartsMember() const;
  void StartMember();
  /// One inflate step into `target`; the bytes it gave, or 0 with the state changed.
  size_t InflateStep(char *target, size_t room);
  void Fail(const QString &reason);

  NativeFile &myFile;
  std::unique_ptr<Stream> myStream;
  std::unique_ptr<unsigned char[]> myInput; // compressed bytes; the unread ones are the stream's input
  bool myInputEnded = false;
  State myState = State::Start;
  bool myPassedThrough = false;
  bool myFailed = false;
  QString myErrorText;
};
