#pragma once

#include <cstdint>

/// What the special patterns of one run may keep of the texts they make: a fixed part plus a
/// share in proportion to the log bytes the run has read so far. Two accounts of that size are
/// kept apart: the special report's new entries (a result past the allowance counts as not
/// matching) and the patterns' memories of what each input rewrote to (past it, a pattern
/// remembers nothing new and works the texts out again). The memory account never costs a
/// result, so what patterns count does not depend on how much they remember.
class QXPatternAllowance {
public:
  enum class Account { Results, Memory };

  /// The fixed part of each account.
  static constexpr uint64_t kFixedBytes = uint64_t(64) << 20;
  /// What each account grows by for every log byte read.
  static constexpr uint64_t kBytesPerByteRead = 4;
  /// Bytes charged for a kept text besides its own: its table slot, length and count.
  static constexpr uint64_t kEntryBytes = 32;

  explicit QXPatternAllowance(uint64_t fixedBytes = kFixedBytes) : myFixedBytes(fixedBytes) {}

  /// A new run: nothing read, nothing kept.
  void StartRun();
  /// Log bytes read so far of the file being analysed.
  void SetFileBytesRead(uint64_t bytes) { myFileBytes = bytes; }
  /// The file's bytes join those of the run's earlier files.
  void EndFile();

  uint64_t BytesRead() const { return myEarlierFilesBytes + myFileBytes; }
  /// What each account may hold now.
  uint64_t Limit() const;
  uint64_t Kept(Account account) const { return myKept[Index(account)]; }
  /// Whether `Take` would charge `bytes` now.
  bool CanTake(Account account, uint64_t bytes) const;
  /// Charges `bytes` to the account; false (nothing charged) when they would take it past
  /// `Limit`.
  bool Take(Account account, uint64_t bytes);

private:
  static int Index(Account account) { return account == Account::Results ? 0 : 1; }

  uint64_t myFixedBytes;
  uint64_t myEarlierFilesBytes = 0;
  uint64_t myFileBytes = 0;
  uint64_t myKept[2] = {0, 0};
};
