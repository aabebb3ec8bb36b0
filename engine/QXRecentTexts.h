#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

/// A small direct-mapped cache from short texts to a 32-bit value, each text copied into its
/// 64-byte entry: a text met again soon is found in one cache line, without a visit to the
/// string pool's table and its scattered texts. The counting keeps the facts of each raw URL
/// and referrer here by the texts' pool hash. Longer texts are not kept.
class QXRecentTexts {
public:
  static constexpr size_t kMaxLength = 51;

  QXRecentTexts() : myEntries(new Entry[kEntries]()) {}

  /// The value kept for the text, or none.
  std::optional<uint32_t> Find(std::string_view text, uint64_t hash) const {
    const Entry &e = myEntries[hash & (kEntries - 1)];
    if (e.hash != hash || e.length != text.size() || text.size() > kMaxLength ||
        std::memcmp(e.text, text.data(), text.size()) != 0)
      return std::nullopt;
    return e.value;
  }
  /// Keeps the text with its value in place of the text that had its entry.
  void Remember(std::string_view text, uint64_t hash, uint32_t value) {
    if (text.size() > kMaxLength)
      return;
    Entry &e = myEntries[hash & (kEntries - 1)];
    e.hash = hash;
    e.value = value;
    e.length = uint8_t(text.size());
    std::memcpy(e.text, text.data(), text.size());
  }
  void Clear() {
    for (size_t i = 0; i < kEntries; ++i)
      myEntries[i] = Entry();
  }

private:
  static constexpr size_t kEntries = 2048;
  struct alignas(64) Entry {
    uint64_t hash = 0;
    uint32_t value = 0;
    uint8_t length = 0xff; // no text fits: the entry is empty
    char text[kMaxLength];
  };
  static_assert(sizeof(Entry) == 64, "one cache line per entry");
  std::unique_ptr<Entry[]> myEntries;
};
