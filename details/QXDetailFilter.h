#pragma once

#include <QString>

#include <string>

class QXCountDict;

/// The details filter: a key passes when the filter is empty or when the key's text contains
/// the filter text (bytes, letter case counts; an integer key as its decimal digits).
class QXDetailFilter {
public:
  explicit QXDetailFilter(const QString &text = QString());

  bool IsEmpty() const { return myEmpty; }
  /// Whether the key at `index` of `dict` passes. Never allocates for text keys.
  bool Passes(const QXCountDict &dict, int index) const;

private:
  std::string myBytes;
  bool myEmpty = true;
  // A filter with characters outside ISO Latin-1 cannot occur in a key.
  bool myMatchesNothing = false;
  mutable std::string myDigits;
};
