#pragma once

#include <QString>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class QXCountDict;

/// The details filter: a key passes when the filter is empty or when the key's text contains
/// the filter text (bytes, letter case counts; an integer key as its decimal digits).
class QXDetailFilter {
public:
  explicit QXDetailFilter(const QString &text = QString());

  bool IsEmpty() const { return myEmpty; }
  /// Whether the key at `index` of `dict` passes. Never allocates for text keys.
  bool Passes(const QXCountDict &dict, int index) const;
  /// The keys of `keys` (indexes into `dict`) that pass, in their order.
  std::vector<int32_t> Passing(const QXCountDict &dict, std::span<const int32_t> keys) const;
  /// The same for every key of `dict`, in key order.
  std::vector<int32_t> Passing(const QXCountDict &dict) const;

private:
  template <typename KeyAt> std::vector<int32_t> Passing(const QXCountDict &dict, size_t count, KeyAt keyAt) const;

  std::string myBytes;
  bool myEmpty = true;
  // A filter with characters outside ISO Latin-1 cannot occur in a key.
  bool myMatchesNothing = false;
};
