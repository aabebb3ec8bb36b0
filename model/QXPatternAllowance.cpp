#include "model/QXPatternAllowance.h"

#include <limits>

void QXPatternAllowance::StartRun() {
  myEarlierFilesBytes = 0;
  myFileBytes = 0;
  myKept[0] = myKept[1] = 0;
}

void QXPatternAllowance::EndFile() {
  myEarlierFilesBytes += myFileBytes;
  myFileBytes = 0;
}

uint64_t QXPatternAllowance::Limit() const {
  const uint64_t read = BytesRead();
  constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
  if (read > (kMax - myFixedBytes) / kBytesPerByteRead)
    return kMax;
  return myFixedBytes + kBytesPerByteRead * read;
}

bool QXPatternAllowance::CanTake(Account account, uint64_t bytes) const {
  const uint64_t kept = myKept[Index(account)];
  const uint64_t limit = Limit();
  return kept <= limit && bytes <= limit - kept;
}

bool QXPatternAllowance::Take(Account account, uint64_t bytes) {
  if (!CanTake(account, bytes))
    return false;
  myKept[Index(account)] += bytes;
  return true;
}
