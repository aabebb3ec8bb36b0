#pragma once

#include <cstdint>

/// What the special patterns of one run may keep: a fixed part plus a share in proportion to the
/// log bytes the run has read so far. One account holds everything they keep, in two parts: the
/// special report's new entries (`Results`) and the patterns' memories of what each input
/// rewrote to (`Memory`). A memory only saves work, so it gives way: a result that does not fit
/// while memories hold bytes has them forgotten, and closed for the rest of the run, and only
/// then counts as not matching. Memories are charged the bytes their storage and tables hold and
/// may fill the allowance up to a sixteenth short of its limit: that sixteenth is for what the
/// allocator keeps beside them.
class QXPatternAllowance {
public:
  enum class Part { Results, Memory };

  /// What is allowed before any log byte is read.
  static constexpr uint64_t kFixedBytes = uint64_t(64) << 20;
  /// What the allowance grows by for every log byte read.
  static constexpr uint64_t kBytesPerByteRead = 4;
  /// Bytes charged for a new entry of the special report besides its text, and again for a text
  /// new to the result's pool: their tables take up to 37 bytes each (hash slots at their lowest
  /// load; ids, counts and the path graph's index by text at twice their size after growing),
  /// and the rest is the allocator's share, so that the memory a run's patterns add stays within
  /// the allowance.
  static constexpr uint64_t kEntryBytes = 48;
  /// Memories may take the allowance up to its limit less the limit divided by this.
  static constexpr uint64_t kMemoryMarginDivisor = 16;

  explicit QXPatternAllowance(uint64_t fixedBytes = kFixedBytes) : myFixedBytes(fixedBytes) {}

  /// A new run: nothing read, nothing kept.
  void StartRun();
  /// Log bytes read so far of the file being analysed.
  void SetFileBytesRead(uint64_t bytes) { myFileBytes = bytes; }
  /// The file's bytes join those of the run's earlier files.
  void EndFile();

  uint64_t BytesRead() const { return myEarlierFilesBytes + myFileBytes; }
  /// What both parts together may hold now.
  uint64_t Limit() const;
  /// What both parts hold.
  uint64_t Kept() const { return myKept[0] + myKept[1]; }
  uint64_t Kept(Part part) const { return myKept[Index(part)]; }
  /// Whether `bytes` more fit the part now.
  bool CanTake(Part part, uint64_t bytes) const;
  /// Charges `bytes` to a part; false (nothing charged) when the parts together would pass
  /// `Limit` (less the margin, for memories).
  bool Take(Part part, uint64_t bytes);
  /// Takes `bytes` off a part that no longer holds them.
  void Give(Part part, uint64_t bytes);
  /// Memories take nothing more until the next run.
  void CloseMemories() { myMemoriesClosed = true; }

private:
  static int Index(Part part) { return part == Part::Results ? 0 : 1; }

  uint64_t myFixedBytes;
  uint64_t myEarlierFilesBytes = 0;
  uint64_t myFileBytes = 0;
  uint64_t myKept[2] = {0, 0};
  bool myMemoriesClosed = false;
};
