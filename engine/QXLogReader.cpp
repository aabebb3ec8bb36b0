#include "engine/QXLogReader.h"

#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QXLogReader::Opened QXLogReader::Open(const QString &path, Kind kind, size_t maxLineLength) {
  Opened result;
  const QByteArray native = path.toLocal8Bit();
  // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused below anyway.
  const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    result.status = OpenStatus::CannotOpen;
    return result;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    result.status = OpenStatus::NotRegularFile;
    return result;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0)
    ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
#ifdef POSIX_FADV_SEQUENTIAL
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
#endif
  result.fileSize = uint64_t(st.st_size);

  std::unique_ptr<QXLogReader> reader(new QXLogReader(fd, kind, maxLineLength));
  if (kind == Kind::Gzip) {
    gzFile gz = ::gzdopen(fd, "rb");
    if (!gz) {
      // gzdopen leaves the descriptor open on failure; the reader's destructor closes it.
      result.status = OpenStatus::GzipFailed;
      return result;
    }
    ::gzbuffer(gz, 256 * 1024);
    reader->myGz = gz;
  }
  result.reader = std::move(reader);
  result.status = OpenStatus::Ok;
  return result;
}

QXLogReader::QXLogReader(int fd, Kind kind, size_t maxLineLength)
    : myFd(fd), myKind(kind), myChunkSize(kind == Kind::Gzip ? kGzipChunkSize : kPlainChunkSize),
      myMaxLine(maxLineLength) {
  // Room for the longest kept line, its line end and one whole chunk after it.
  myCapacity = myMaxLine + myChunkSize + 8;
}

QXLogReader::~QXLogReader() {
  if (myGz)
    ::gzclose(static_cast<gzFile>(myGz)); // also closes the descriptor
  else if (myFd >= 0)
    ::close(myFd);
}

void QXLogReader::SetLineEnd(std::string_view lineEnd) {
  myLineEnd = lineEnd.empty() ? std::string("\n") : std::string(lineEnd);
  myScan = myBegin;
}

bool QXLogReader::Fill() {
  if (myStreamEnded)
    return false;
  if (!myBuffer)
    myBuffer.reset(new char[myCapacity]);
  if (myCapacity - myEnd < myChunkSize) {
    // Move the carried partial line to the front; it is at most the cap long.
    const size_t kept = myEnd - myBegin;
    std::memmove(myBuffer.get(), myBuffer.get() + myBegin, kept);
    myScan -= myBegin;
    myBegin = 0;
    myEnd = kept;
  }
  char *target = myBuffer.get() + myEnd;
  long got = 0;
  if (myGz) {
    gzFile gz = static_cast<gzFile>(myGz);
    got = ::gzread(gz, target, unsigned(myChunkSize));
    int errnum = Z_OK;
    const char *message = ::gzerror(gz, &errnum);
    if (got < 0 || (errnum != Z_OK && errnum != Z_STREAM_END)) {
      myFailed = true;
      myErrorText = QString::fromLatin1(message ? message : "inflate error");
      got = got < 0 ? 0 : got;
      myStreamEnded = true;
    }
  } else {
    do {
      got = ::read(myFd, target, myChunkSize);
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
      myFailed = true;
      myErrorText = QString::fromLocal8Bit(std::strerror(errno));
      got = 0;
      myStreamEnded = true;
    }
  }
  if (got == 0)
    myStreamEnded = true;
  myEnd += size_t(got);
  myBytesRead += uint64_t(got);
  return got > 0;
}

const char *QXLogReader::FindLineEnd(const char *from) const {
  const char *end = myBuffer.get() + myEnd;
  if (from >= end)
    return nullptr;
  const char *const start = from;
  const char first = myLineEnd[0];
  const size_t tail = myLineEnd.size();
  const char *found = nullptr;
  if (tail == 1) {
    found = static_cast<const char *>(std::memchr(from, first, size_t(end - from)));
  } else {
    while (from < end) {
      const char *p = static_cast<const char *>(std::memchr(from, first, size_t(end - from)));
      if (!p || size_t(end - p) < tail)
        break;
      if (std::memcmp(p, myLineEnd.data(), tail) == 0) {
        found = p;
        break;
      }
      from = p + 1;
    }
  }
  myBytesScanned += uint64_t((found ? found + 1 : end) - start);
  return found;
}

bool QXLogReader::NextLine(Line &line) {
  line = Line();
  for (;;) {
    char *base = myBuffer.get();
    const char *found = base ? FindLineEnd(base + myScan) : nullptr;
    if (found) {
      const size_t at = size_t(found - base);
      const size_t length = at - myBegin;
      const size_t start = myBegin;
      myBegin = at + myLineEnd.size();
      myScan = myBegin;
      if (myPendingCut) {
        // The rest of a cut line: dropped.
        myPendingCut = false;
        continue;
      }
      line.text = std::string_view(base + start, length < myMaxLine ? length : myMaxLine);
      line.wasCut = length > myMaxLine;
      return true;
    }
    // No line end in the buffered bytes: only the last bytes that may start one need a rescan.
    const size_t keep = myLineEnd.size() - 1;
    myScan = myEnd - myBegin > keep ? myEnd - keep : myBegin;
    if (myPendingCut) {
      // Drop what was scanned of the cut line's rest.
      myBegin = myScan;
    } else if (myEnd - myBegin > myMaxLine) {
      line.text = std::string_view(base + myBegin, myMaxLine);
      line.wasCut = true;
      myBegin = myScan;
      myPendingCut = true;
      return true;
    }
    if (!Fill()) {
      if (myPendingCut) {
        myPendingCut = false;
        myBegin = myEnd;
        return false;
      }
      if (myBegin < myEnd && !myFailed) {
        // Final line without a line end (after a read error it is a fragment: dropped).
        line.text = std::string_view(myBuffer.get() + myBegin, myEnd - myBegin);
        myBegin = myScan = myEnd;
        return true;
      }
      myBegin = myScan = myEnd;
      return false;
    }
  }
}
