#pragma once

#include <QStringList>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// A byte form of a list of texts (Latin-1, as log text is shown) for per-line tests.
/// `Sync` takes the list again only when it changed since the last call; that test is O(1)
/// because a changed QStringList no longer shares data with the kept copy.
class QXTextListMatcher {
public:
  void Sync(const QStringList &list);
  /// True when the list holds no entry but empty ones: such a list restricts nothing.
  bool RestrictsNothing() const { return !myHasNonEmptyEntry; }
  /// True when an entry occurs in the text. Empty entries and entries with a character beyond
  /// Latin-1 never match.
  bool ContainsAny(std::string_view text) const;
  /// True when an entry equals the text (with the same exceptions).
  bool EqualsAny(std::string_view text) const;

private:
  QStringList mySnapshot;
  bool mySynced = false;
  bool myHasNonEmptyEntry = false;
  std::vector<std::string> myEntries;
  /// Indexes into myEntries by first byte.
  std::array<std::vector<uint32_t>, 256> myByFirstByte;
};
