#pragma once

#include "platform/NativeFile.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

/// Streams one log file, plain or gzip, as lines. A reader thread of the file's own reads (and
/// for gzip inflates, through ISA-L) fixed-size chunks into a small ring of buffers, so the
/// counting thread only splits and counts; the thread starts with the first line asked for and
/// ends, on every path, when the reader goes. Line ends are found with memchr; a partial line is
/// carried in front of the next chunk and only the new bytes are scanned. A line longer than the
/// cap is cut at the cap (the rest up to its line end is dropped), so memory stays bounded by the
/// ring's chunks plus the cap.
/// With LF as the line end a lone CR also ends a line and CR LF is one line end; CR and CR LF
/// as the line end split at that sequence only.
/// Every byte inflated before damage is delivered; members follow one another, bytes after the
/// last member that start no member are ignored, and a file that does not start like gzip is
/// read as it stands. The file is closed when the reader goes.
class QXLogReader {
public:
  enum class Kind { Plain, Gzip };
  enum class OpenStatus { Ok, NotRegularFile, CannotOpen, GzipFailed };

  /// Bytes read, or inflated, into one buffer of the ring: a plain file in reads of 256 KiB
  /// (fewer system calls and hand-overs than 64 KiB, the same lines), a gzip file in chunks of
  /// 400 KiB of inflated text.
  static constexpr size_t kPlainChunkSize = 262144;
  static constexpr size_t kGzipChunkSize = 409600;
  /// Buffers of the ring (the one being split and those read ahead): 2 MiB of plain text or
  /// 1.6 MB of inflated text, so the counting seldom waits for the reader thread.
  static constexpr size_t kPlainRingSize = 8;
  static constexpr size_t kGzipRingSize = 4;

  struct Opened {
    std::unique_ptr<QXLogReader> reader;
    OpenStatus status = OpenStatus::CannotOpen;
    /// Length of the file in bytes (compressed length for gzip).
    uint64_t fileSize = 0;
  };

  /// Opens a regular file (a FIFO, device or folder is refused without blocking).
  [[nodiscard]] static Opened Open(const QString &path, Kind kind, size_t maxLineLength);
  ~QXLogReader();
  QXLogReader(const QXLogReader &) = delete;
  QXLogReader &operator=(const QXLogReader &) = delete;

  /// The line end to split at; empty means LF (which also takes a lone CR and CR LF).
  void SetLineEnd(std::string_view lineEnd);

  struct Line {
    std::string_view text;
    /// The line was longer than the cap and holds its first cap bytes only.
    bool wasCut = false;
  };
  /// The next line without its line end, valid until the next call. False at the end of the
  /// input or after a read error (see `HasFailed`); a last line without line end is delivered.
  [[nodiscard]] bool NextLine(Line &line);

  /// True once the input is used up (or failed) and nothing is buffered.
  bool AtEnd() const { return myStreamEnded && myBegin == myEnd && !myPendingCut; }
  bool StreamEnded() const { return myStreamEnded; }
  bool HasFailed() const { return myFailed; }
  /// A short description of the read or inflate error.
  const QString &ErrorText() const { return myErrorText; }
  /// Bytes taken from the stream so far (decompressed bytes for gzip).
  uint64_t BytesRead() const { return myBytesRead; }
  Kind GetKind() const { return myKind; }
  /// Bytes searched for the line end so far: each byte about once, however long a line is (with
  /// LF, the search for LF; the search for a lone CR also covers each byte once).
  uint64_t BytesScanned() const { return myBytesScanned; }

private:
  struct Pipeline;
  /// The next place of one byte value at or after `myScan`; each byte is searched once.
  struct ByteSearch {
    size_t found = SIZE_MAX; // offset of the byte found, SIZE_MAX for none before `searchedTo`
    size_t searchedTo = 0;   // bytes before this offset (from `myScan` on) hold no other one
  };

  QXLogReader(NativeFile file, Kind kind, size_t maxLineLength);
  /// Takes the next chunk from the ring and carries the partial line in front of it; false at
  /// the end or after an error.
  bool Fill();
  void Fail(const QString &reason);
  /// The next line end at or after `myScan`: its offset and length. When the buffered bytes hold
  /// none (yet), false and in `resume` where the next search starts.
  bool FindLineEnd(size_t &at, size_t &length, size_t &resume);
  size_t FindByte(ByteSearch &search, char byte);
  void ResetSearches();

  NativeFile myFile;
  Kind myKind;
  size_t myChunkSize;
  size_t myMaxLine;
  std::unique_ptr<Pipeline> myPipeline; // made by the first Fill
  char *myBuffer = nullptr;             // the ring buffer being split
  size_t myBegin = 0;                   // start of the unconsumed bytes
  size_t myEnd = 0;                     // end of the buffered bytes
  size_t myScan = 0;                    // line ends before this position (from myBegin) were already searched for
  std::string myLineEnd = "\n";
  bool myLFOrCR = true; // the line end is LF: a lone CR and CR LF end a line too
  ByteSearch myLFSearch, myCRSearch;
  bool myStreamEnded = false;
  bool myFailed = false;
  bool myPendingCut = false; // dropping the rest of a cut line up to its line end
  QString myErrorText;
  uint64_t myBytesRead = 0;
  uint64_t myBytesScanned = 0;
};
