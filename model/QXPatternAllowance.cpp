/*
 * Keeps one run's byte account: StartRun zeroes it, SetFileBytesRead and EndFile grow the read
 * count that Limit scales, and CanTake, Take and Give test, charge and release the two parts
 * against that limit.
 */
#include "model/QXPatternAllowance.h"

#include <limits>

void QXPatternAllowance::StartRun() {
  myEarlierFilesBytes = 0;
  myFileBytes = 0;
  myKept[0] = myKept[1] = 0;
  myMemoriesClosed = false;
}

void QXPatternAllowance::EndFile() {
  myEarlierFilesBytes += myFileBytes;
  myFileBytes = 0;
}

uint64_t QXPatternAllowance::Limit() const {
  const uint64_t read = BytesRead();
  constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
  // When the fixed part plus four bytes per byte read would pass the uint64 range, the limit stays
  // at the maximum instead of wrapping.
  if (read > (kMax - myFixedBytes) / kBytesPerByteRead)
    return kMax;
  return myFixedBytes + kBytesPerByteRead * read;
}

bool QXPatternAllowance::CanTake(Part part, uint64_t bytes) const {
  const uint64_t kept = Kept();
  uint64_t limit = Limit();
  if (part == Part::Memory) {
    if (myMemoriesClosed)
      return false;
    // For example, a limit of 1600 leaves memories 1500.
    limit -= limit / kMemoryMarginDivisor;
  }
  // Testing kept <= limit first keeps limit - kept from wrapping when the memory margin has cut
  // the limit below what is already kept.
  return kept <= limit && bytes <= limit - kept;
}

bool QXPatternAllowance::Take(Part part, uint64_t bytes) {
  if (!CanTake(part, bytes))
    return false;
  myKept[Index(part)] += bytes;
  return true;
}

void QXPatternAllowance::Give(Part part, uint64_t bytes) {
  uint64_t &kept = myKept[Index(part)];
  // Stops at zero instead of wrapping when more is given back than the part holds.
  kept -= bytes < kept ? bytes : kept;
}
