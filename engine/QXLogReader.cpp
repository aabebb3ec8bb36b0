#include "engine/QXLogReader.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

/// The gzip side of a reader: the zlib stream and its compressed input.
struct QXLogReader::Inflater {
  static constexpr size_t kInputSize = 256 * 1024;
  enum class State { Start, Member, BetweenMembers, Stored, Done };

  z_stream stream{};
  bool initialised = false;
  std::unique_ptr<unsigned char[]> input;
  bool inputEnded = false;
  State state = State::Start;

  ~Inflater() {
    if (initialised)
      ::inflateEnd(&stream);
  }
  bool StartsMember() const { return stream.avail_in >= 2 && stream.next_in[0] == 0x1f && stream.next_in[1] == 0x8b; }
};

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
    auto inflater = std::make_unique<Inflater>();
    // 16 + 15: gzip wrapping, the largest window.
    if (::inflateInit2(&inflater->stream, 16 + 15) != Z_OK) {
      result.status = OpenStatus::GzipFailed;
      return result; // the reader's destructor closes the descriptor
    }
    inflater->initialised = true;
    inflater->input.reset(new unsigned char[Inflater::kInputSize]);
    reader->myInflater = std::move(inflater);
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
  if (myFd >= 0)
    ::close(myFd);
}

void QXLogReader::SetLineEnd(std::string_view lineEnd) {
  myLineEnd = lineEnd.empty() ? std::string("\n") : std::string(lineEnd);
  myLFOrCR = myLineEnd == "\n";
  myScan = myBegin;
  ResetSearches();
}

void QXLogReader::ResetSearches() {
  myLFSearch = ByteSearch();
  myCRSearch = ByteSearch();
}

void QXLogReader::Fail(const QString &reason) {
  myFailed = true;
  myErrorText = reason;
  myStreamEnded = true;
}

bool QXLogReader::NeedInput(size_t bytes) {
  Inflater &z = *myInflater;
  if (z.stream.avail_in >= bytes || z.inputEnded)
    return true;
  // Keep the unread bytes at the front and read after them.
  if (z.stream.avail_in > 0 && z.stream.next_in != z.input.get())
    std::memmove(z.input.get(), z.stream.next_in, z.stream.avail_in);
  z.stream.next_in = z.input.get();
  while (z.stream.avail_in < bytes && !z.inputEnded) {
    long got = 0;
    do {
      got = ::read(myFd, z.input.get() + z.stream.avail_in, Inflater::kInputSize - z.stream.avail_in);
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
      Fail(QString::fromLocal8Bit(std::strerror(errno)));
      return false;
    }
    if (got == 0)
      z.inputEnded = true;
    z.stream.avail_in += uInt(got);
  }
  return true;
}

size_t QXLogReader::Inflate(char *target, size_t size) {
  using State = Inflater::State;
  Inflater &z = *myInflater;
  size_t produced = 0;
  while (produced < size) {
    switch (z.state) {
    case State::Start:
    case State::BetweenMembers:
      if (!NeedInput(2))
        return produced;
      if (z.StartsMember()) {
        if (z.state == State::BetweenMembers)
          ::inflateReset(&z.stream);
        z.state = State::Member;
      } else if (z.state == State::Start && z.stream.avail_in > 0) {
        z.state = State::Stored; // no gzip data: the bytes as they stand
      } else {
        z.state = State::Done; // what follows the last member is no member: ignored
      }
      break;
    case State::Stored: {
      if (!NeedInput(1))
        return produced;
      if (z.stream.avail_in == 0) {
        z.state = State::Done;
        break;
      }
      const size_t n = std::min<size_t>(z.stream.avail_in, size - produced);
      std::memcpy(target + produced, z.stream.next_in, n);
      z.stream.next_in += n;
      z.stream.avail_in -= uInt(n);
      produced += n;
      break;
    }
    case State::Member: {
      if (!NeedInput(1))
        return produced;
      if (z.stream.avail_in == 0) {
        Fail(QStringLiteral("unexpected end of file"));
        return produced;
      }
      z.stream.next_out = reinterpret_cast<Bytef *>(target + produced);
      const size_t room = std::min<size_t>(size - produced, UINT32_MAX);
      z.stream.avail_out = uInt(room);
      const uInt before = z.stream.avail_in;
      const int status = ::inflate(&z.stream, Z_NO_FLUSH);
      produced += room - z.stream.avail_out;
      if (status == Z_STREAM_END) {
        z.state = State::BetweenMembers;
      } else if (status == Z_BUF_ERROR && z.stream.avail_in == before && z.stream.avail_out == room) {
        // No progress with input and room at hand: the data cannot go on.
        Fail(QStringLiteral("inflate error"));
        return produced;
      } else if (status != Z_OK && status != Z_BUF_ERROR) {
        Fail(QString::fromLatin1(z.stream.msg ? z.stream.msg : "inflate error"));
        return produced;
      }
      break;
    }
    case State::Done:
      return produced;
    }
  }
  return produced;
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
    auto shift = [this](size_t offset) { return offset < myBegin ? 0 : offset - myBegin; };
    for (ByteSearch *search : {&myLFSearch, &myCRSearch}) {
      search->found = search->found == SIZE_MAX || search->found < myBegin ? SIZE_MAX : search->found - myBegin;
      search->searchedTo = shift(search->searchedTo);
    }
    myScan -= myBegin;
    myBegin = 0;
    myEnd = kept;
  }
  char *target = myBuffer.get() + myEnd;
  size_t got = 0;
  if (myInflater) {
    got = Inflate(target, myChunkSize);
  } else {
    long n = 0;
    do {
      n = ::read(myFd, target, myChunkSize);
    } while (n < 0 && errno == EINTR);
    if (n < 0)
      Fail(QString::fromLocal8Bit(std::strerror(errno)));
    else
      got = size_t(n);
  }
  if (got == 0)
    myStreamEnded = true;
  myEnd += got;
  myBytesRead += uint64_t(got);
  return got > 0;
}

size_t QXLogReader::FindByte(ByteSearch &search, char byte) {
  if (search.found != SIZE_MAX && search.found >= myScan)
    return search.found;
  const size_t from = std::max(myScan, search.searchedTo);
  const char *base = myBuffer.get();
  const void *p = from < myEnd ? std::memchr(base + from, byte, myEnd - from) : nullptr;
  const size_t to = p ? size_t(static_cast<const char *>(p) - base) + 1 : myEnd;
  if (&search == &myLFSearch && to > from)
    myBytesScanned += to - from;
  search.found = p ? to - 1 : SIZE_MAX;
  search.searchedTo = std::max(to, from);
  return search.found;
}

bool QXLogReader::FindLineEnd(size_t &at, size_t &length, size_t &resume) {
  const char *base = myBuffer.get();
  if (!base) {
    resume = myScan;
    return false;
  }
  if (myLFOrCR) {
    const size_t lf = FindByte(myLFSearch, '\n');
    const size_t cr = FindByte(myCRSearch, '\r');
    if (cr < lf) {
      if (cr + 1 < myEnd || myStreamEnded) {
        at = cr;
        length = cr + 1 < myEnd && base[cr + 1] == '\n' ? 2 : 1;
        return true;
      }
      resume = cr; // a CR at the end of the bytes at hand: an LF may follow it
      return false;
    }
    if (lf != SIZE_MAX) {
      at = lf;
      length = 1;
      return true;
    }
    resume = myEnd;
    return false;
  }

  const char *from = base + myScan;
  const char *end = base + myEnd;
  const char first = myLineEnd[0];
  const size_t tail = myLineEnd.size();
  const char *found = nullptr;
  if (from < end) {
    if (tail == 1) {
      found = static_cast<const char *>(std::memchr(from, first, size_t(end - from)));
    } else {
      for (const char *p = from; p < end;) {
        p = static_cast<const char *>(std::memchr(p, first, size_t(end - p)));
        if (!p || size_t(end - p) < tail)
          break;
        if (std::memcmp(p, myLineEnd.data(), tail) == 0) {
          found = p;
          break;
        }
        ++p;
      }
    }
    myBytesScanned += uint64_t((found ? found + 1 : end) - from);
  }
  if (found) {
    at = size_t(found - base);
    length = tail;
    return true;
  }
  // Only the last bytes that may start a line end need a rescan.
  const size_t keep = tail - 1;
  resume = myEnd - myBegin > keep ? myEnd - keep : myBegin;
  return false;
}

bool QXLogReader::NextLine(Line &line) {
  line = Line();
  for (;;) {
    size_t at = 0, length = 0, resume = 0;
    if (FindLineEnd(at, length, resume)) {
      const size_t lineLength = at - myBegin;
      const size_t start = myBegin;
      myBegin = at + length;
      myScan = myBegin;
      if (myPendingCut) {
        // The rest of a cut line: dropped.
        myPendingCut = false;
        continue;
      }
      line.text = std::string_view(myBuffer.get() + start, std::min(lineLength, myMaxLine));
      line.wasCut = lineLength > myMaxLine;
      return true;
    }
    myScan = std::max(resume, myBegin);
    if (myPendingCut) {
      // Drop what was scanned of the cut line's rest.
      myBegin = myScan;
    } else if (myScan - myBegin > myMaxLine) { // bytes before myScan surely belong to the line
      line.text = std::string_view(myBuffer.get() + myBegin, myMaxLine);
      line.wasCut = true;
      myBegin = myScan;
      myPendingCut = true;
      return true;
    }
    if (!Fill()) {
      if (myPendingCut) {
        myPendingCut = false;
        myBegin = myScan = myEnd;
        return false;
      }
      // A lone CR at the very end ends the last line; after a read error that line is whole.
      const bool crEnded = myLFOrCR && myBegin < myEnd && myBuffer[myEnd - 1] == '\r';
      if (myBegin < myEnd && (!myFailed || crEnded)) {
        // Final line without a line end (after a read error it is a fragment: dropped).
        line.text = std::string_view(myBuffer.get() + myBegin, myEnd - myBegin - (crEnded ? 1 : 0));
        myBegin = myScan = myEnd;
        return true;
      }
      myBegin = myScan = myEnd;
      return false;
    }
  }
}
