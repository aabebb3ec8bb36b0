#include "app/shared/QXGzipInflater.h"

#include "platform/NativeFile.h"

#include <isa-l/igzip_lib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {
constexpr size_t kInputSize = 256 * 1024;

QString InflateErrorText(int status) {
  switch (status) {
  case ISAL_INVALID_BLOCK:
    return QStringLiteral("invalid block");
  case ISAL_INVALID_SYMBOL:
    return QStringLiteral("invalid code");
  case ISAL_INVALID_LOOKBACK:
    return QStringLiteral("invalid distance too far back");
  case ISAL_INVALID_WRAPPER:
    return QStringLiteral("invalid gzip header");
  case ISAL_UNSUPPORTED_METHOD:
    return QStringLiteral("unknown compression method");
  case ISAL_INCORRECT_CHECKSUM:
    return QStringLiteral("incorrect data check");
  case ISAL_NEED_DICT:
    return QStringLiteral("need dictionary");
  default:
    return QStringLiteral("inflate error");
  }
}
} // namespace

/// ISA-L's state is large (tens of KB), so it lives on the heap.
struct QXGzipInflater::Stream {
  inflate_state state;
};

QXGzipInflater::QXGzipInflater(NativeFile &file)
    : myFile(file), myStream(new Stream), myInput(new unsigned char[kInputSize]) {
  isal_inflate_init(&myStream->state);
  myStream->state.next_in = myInput.get();
  myStream->state.avail_in = 0;
}

QXGzipInflater::~QXGzipInflater() = default;

void QXGzipInflater::Fail(const QString &reason) {
  myFailed = true;
  myErrorText = reason;
  myState = State::Done;
}

bool QXGzipInflater::NeedInput(size_t bytes) {
  inflate_state &s = myStream->state;
  if (s.avail_in >= bytes || myInputEnded)
    return true;
  // Keep the unread bytes at the front and read after them.
  if (s.avail_in > 0 && s.next_in != myInput.get())
    std::memmove(myInput.get(), s.next_in, s.avail_in);
  s.next_in = myInput.get();
  while (s.avail_in < bytes && !myInputEnded) {
    const int64_t got = myFile.Read(reinterpret_cast<char *>(myInput.get()) + s.avail_in, kInputSize - s.avail_in);
    if (got < 0) {
      Fail(myFile.ErrorText());
      return false;
    }
    if (got == 0)
      myInputEnded = true;
    s.avail_in += uint32_t(got);
  }
  return true;
}

bool QXGzipInflater::StartsMember() const {
  const inflate_state &s = myStream->state;
  return s.avail_in >= 2 && s.next_in[0] == 0x1f && s.next_in[1] == 0x8b;
}

void QXGzipInflater::StartMember() {
  inflate_state &s = myStream->state;
  // A reset forgets the input pointers and the wrapper flag.
  uint8_t *next = s.next_in;
  const uint32_t avail = s.avail_in;
  isal_inflate_reset(&s);
  s.next_in = next;
  s.avail_in = avail;
  s.crc_flag = ISAL_GZIP; // parse the header, check the CRC-32 and length of the trailer
  myState = State::Member;
}

size_t QXGzipInflater::InflateStep(char *target, size_t room) {
  inflate_state &s = myStream->state;
  s.next_out = reinterpret_cast<uint8_t *>(target);
  s.avail_out = uint32_t(std::min<size_t>(room, UINT32_MAX));
  const uint32_t inBefore = s.avail_in, outBefore = s.avail_out;
  const int status = isal_inflate(&s);
  const size_t produced = outBefore - s.avail_out;
  if (status < 0) {
    Fail(InflateErrorText(status));
    return produced;
  }
  if (s.block_state == ISAL_BLOCK_FINISH) {
    myState = State::BetweenMembers; // the input now starts after the member's trailer
    return produced;
  }
  if (produced == 0 && s.avail_in == inBefore) {
    if (s.avail_in == 0 && myInputEnded)
      Fail(QStringLiteral("unexpected end of file"));
    else if (s.avail_in > 0)
      Fail(QStringLiteral("inflate error")); // no progress with input and room at hand
  }
  return produced;
}

size_t QXGzipInflater::Read(char *target, size_t size) {
  inflate_state &s = myStream->state;
  size_t produced = 0;
  while (produced < size) {
    switch (myState) {
    case State::Start:
    case State::BetweenMembers:
      if (!NeedInput(2))
        return produced;
      if (StartsMember()) {
        StartMember();
      } else if (myState == State::Start && s.avail_in > 0) {
        myState = State::Stored; // no gzip data: the bytes as they stand
        myPassedThrough = true;
      } else {
        myState = State::Done; // what follows the last member is no member: ignored
      }
      break;
    case State::Stored: {
      if (!NeedInput(1))
        return produced;
      if (s.avail_in == 0) {
        myState = State::Done;
        break;
      }
      const size_t n = std::min<size_t>(s.avail_in, size - produced);
      std::memcpy(target + produced, s.next_in, n);
      s.next_in += n;
      s.avail_in -= uint32_t(n);
      produced += n;
      break;
    }
    case State::Member:
      // More input only when the stream has used up what it had: it keeps partial symbols
      // itself, and an empty input lets it hand out what it still holds.
      if (s.avail_in == 0 && !NeedInput(1))
        return produced;
      produced += InflateStep(target + produced, size - produced);
      break;
    case State::Done:
      return produced;
    }
  }
  return produced;
}
