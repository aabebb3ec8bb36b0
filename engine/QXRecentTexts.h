#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

/// A direct-mapped cache from short texts to a 32-bit value, each text copied into its entry of
/// `EntryBytes` (whole cache lines): a text met again soon is found in one or two cache lines,
/// without a visit to the string pool's table and its scattered texts. The counting keeps the
/// facts of each raw URL and referrer here by the texts' pool hash. Longer texts are not kept.
template <size_t EntryBytes, size_t Entries> class QXRecentTexts {
  static_assert(EntryBytes % 64 == 0 && (Entries & (Entries - 1)) == 0, "whole cache lines, a power of two");

public:
  static constexpr size_t kMaxLength = EntryBytes - 13;

  QXRecentTexts() : myEntries(new Entry[Entries]()) {}

  /// The value kept for the text, or none.
  std::optional<uint32_t> Find(std::string_view text, uint64_t hash) const {
    const Entry &e = myEntries[hash & (Entries - 1)];
    if (e.hash != hash || e.length != text.size() ||
        (!text.empty() && std::memcmp(e.text, text.data(), text.size()) != 0))
      return std::nullopt;
    return e.value;
  }
  /// Keeps the text with its value in place of the text that had its entry.
  void Remember(std::string_view text, uint64_t hash, uint32_t value) {
    if (text.size() > kMaxLength)
      return;
    Entry &e = myEntries[hash & (Entries - 1)];
    e.hash = hash;
    e.value = value;
    e.length = uint8_t(text.size());
    if (!text.empty())
      std::memcpy(e.text, text.data(), text.size());
  }

private:
  struct alignas(64) Entry {
    uint64_t hash = 0;
    uint32_t value = 0;
    uint8_t length = 0xff; // no text is kept that long: the entry is empty
    char text[kMaxLength];
  };
  static_assert(sizeof(Entry) == EntryBytes && kMaxLength < 0xff, "an entry fills its cache lines");
  std::unique_ptr<Entry[]> myEntries;
};
