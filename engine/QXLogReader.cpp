#include "engine/QXLogReader.h"

#include "app/shared/QXGzipInflater.h"

#include <algorithm>
#include <cassert>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

/// The reading side of a reader: a thread that reads (and inflates) chunks into a ring of
/// buffers while the counting thread splits the one it holds. Each buffer keeps room for the
/// longest kept line in front of its chunk, where the partial line of the buffer before is
/// carried. The consumer holds one buffer; the thread fills at most the others, in ring order.
struct QXLogReader::Pipeline {
  struct Chunk {
    std::unique_ptr<char[]> data;
    size_t size = 0;
  };

  Pipeline(NativeFile &source, Kind kind, size_t chunkBytes, size_t headroomBytes)
      : file(source), chunkSize(chunkBytes), headroom(headroomBytes),
        ringSize(kind == Kind::Gzip ? kGzipRingSize : kPlainRingSize), chunks(ringSize) {
    if (kind == Kind::Gzip)
      inflater = std::make_unique<QXGzipInflater>(file);
    for (Chunk &chunk : chunks)
      chunk.data.reset(new char[headroom + chunkSize]);
    try {
      thread = std::thread([this] { Run(); });
    } catch (const std::system_error &) {
      // No thread to be had: the consumer reads each chunk itself when it needs one.
    }
  }
  ~Pipeline() {
    {
      std::lock_guard<std::mutex> lock(mutex);
      stop = true;
    }
    freed.notify_all();
    if (thread.joinable())
      thread.join();
  }

  void Run() {
    while (ProduceOne()) {
    }
  }

  /// Fills the next free buffer; false once the input is used up, failed or the reader goes.
  bool ProduceOne() {
    size_t slot = 0;
    {
      std::unique_lock<std::mutex> lock(mutex);
      freed.wait(lock, [this] { return stop || count < ringSize - 1; });
      if (stop || done)
        return false;
      slot = (head + count) % ringSize;
    }
    char *target = chunks[slot].data.get() + headroom;
    size_t got = 0;
    bool end = false;
    QString error;
    if (inflater) {
      got = inflater->Read(target, chunkSize);
      end = got == 0 || inflater->AtEnd();
      if (inflater->HasFailed())
        error = inflater->ErrorText();
    } else {
      const int64_t n = file.Read(target, chunkSize);
      if (n < 0)
        error = file.ErrorText();
      got = n > 0 ? size_t(n) : 0;
      end = n <= 0;
    }
    {
      std::lock_guard<std::mutex> lock(mutex);
      if (got > 0) {
        chunks[slot].size = got;
        ++count;
      }
      if (end) {
        done = true;
        failed = !error.isEmpty();
        errorText = error;
      }
    }
    filled.notify_one();
    return !end;
  }

  /// Waits for the next filled buffer; its index, or none at the end of the input.
  std::optional<size_t> Next() {
    std::unique_lock<std::mutex> lock(mutex);
    if (!thread.joinable() && count == 0 && !done) {
      lock.unlock();
      ProduceOne();
      lock.lock();
    }
    filled.wait(lock, [this] { return count > 0 || done; });
    if (count == 0)
      return std::nullopt;
    return head;
  }

  /// Takes the buffer `Next` returned; the one taken before goes back to the thread.
  void Advance() {
    {
      std::lock_guard<std::mutex> lock(mutex);
      head = (head + 1) % ringSize;
      --count;
    }
    freed.notify_one();
  }

  NativeFile &file;
  const size_t chunkSize;
  const size_t headroom;
  const size_t ringSize;
  std::unique_ptr<QXGzipInflater> inflater; // used by the thread only
  std::vector<Chunk> chunks;

  std::mutex mutex;
  std::condition_variable filled, freed;
  size_t head = 0;  // the next filled buffer for the consumer
  size_t count = 0; // filled buffers not yet taken
  bool done = false, failed = false, stop = false;
  QString errorText;
  std::thread thread; // last: it starts once everything above is in place
};

QXLogReader::Opened QXLogReader::Open(const QString &path, Kind kind, size_t maxLineLength) {
  Opened result;
  NativeFile::Opened opened = NativeFile::OpenRegular(path);
  switch (opened.status) {
  case NativeFile::OpenStatus::Ok:
    break;
  case NativeFile::OpenStatus::NotRegularFile:
    result.status = OpenStatus::NotRegularFile;
    return result;
  case NativeFile::OpenStatus::CannotOpen:
    result.status = OpenStatus::CannotOpen;
    return result;
  }
  result.fileSize = opened.size;
  result.reader.reset(new QXLogReader(std::move(opened.file), kind, maxLineLength));
  result.status = OpenStatus::Ok;
  return result;
}

QXLogReader::QXLogReader(NativeFile file, Kind kind, size_t maxLineLength)
    : myFile(std::move(file)), myKind(kind), myChunkSize(kind == Kind::Gzip ? kGzipChunkSize : kPlainChunkSize),
      myMaxLine(maxLineLength) {}

QXLogReader::~QXLogReader() {
  myPipeline.reset(); // the thread ends before its file is closed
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

bool QXLogReader::Fill() {
  if (myStreamEnded)
    return false;
  // Room for the longest kept line and its line end in front of each chunk.
  const size_t headroom = myMaxLine + 16;
  if (!myPipeline)
    myPipeline = std::make_unique<Pipeline>(myFile, myKind, myChunkSize, headroom);
  Pipeline &pipe = *myPipeline;
  const std::optional<size_t> slot = pipe.Next();
  if (!slot) {
    myStreamEnded = true;
    if (pipe.failed)
      Fail(pipe.errorText);
    return false;
  }
  // Carry the partial line (at most the cap and a line end long) in front of the new chunk.
  char *next = pipe.chunks[*slot].data.get();
  const size_t got = pipe.chunks[*slot].size;
  const size_t kept = myEnd - myBegin;
  assert(kept <= headroom && "a carried partial line is longer than the cap");
  const size_t begin = headroom - kept;
  if (kept > 0)
    std::memcpy(next + begin, myBuffer + myBegin, kept);
  auto move = [&](size_t offset) { return offset < myBegin ? begin : offset - myBegin + begin; };
  for (ByteSearch *search : {&myLFSearch, &myCRSearch}) {
    search->found = search->found == SIZE_MAX || search->found < myBegin ? SIZE_MAX : move(search->found);
    search->searchedTo = move(search->searchedTo);
  }
  myScan = move(myScan);
  myBegin = begin;
  myEnd = headroom + got;
  myBuffer = next;
  pipe.Advance(); // the new buffer is held now; the one held before goes back to the thread
  myBytesRead += uint64_t(got);
  return true;
}

size_t QXLogReader::FindByte(ByteSearch &search, char byte) {
  if (search.found != SIZE_MAX && search.found >= myScan)
    return search.found;
  const size_t from = std::max(myScan, search.searchedTo);
  const char *base = myBuffer;
  const void *p = from < myEnd ? std::memchr(base + from, byte, myEnd - from) : nullptr;
  const size_t to = p ? size_t(static_cast<const char *>(p) - base) + 1 : myEnd;
  if (&search == &myLFSearch && to > from)
    myBytesScanned += to - from;
  search.found = p ? to - 1 : SIZE_MAX;
  search.searchedTo = std::max(to, from);
  return search.found;
}

bool QXLogReader::FindLineEnd(size_t &at, size_t &length, size_t &resume) {
  const char *base = myBuffer;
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
      line.text = std::string_view(myBuffer + start, std::min(lineLength, myMaxLine));
      line.wasCut = lineLength > myMaxLine;
      return true;
    }
    myScan = std::max(resume, myBegin);
    if (myPendingCut) {
      // Drop what was scanned of the cut line's rest.
      myBegin = myScan;
    } else if (myScan - myBegin > myMaxLine) { // bytes before myScan surely belong to the line
      line.text = std::string_view(myBuffer + myBegin, myMaxLine);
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
        line.text = std::string_view(myBuffer + myBegin, myEnd - myBegin - (crEnded ? 1 : 0));
        myBegin = myScan = myEnd;
        return true;
      }
      myBegin = myScan = myEnd;
      return false;
    }
  }
}
