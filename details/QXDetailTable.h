#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class QXCountDict;
class QXDetailFilter;

/// One row of the details list.
struct QXDetailRow {
  enum class Kind : uint8_t {
    Entry,   // a key of a flat dictionary, or of a folder's inner dictionary, with its count
    Folder,  // an outer key of a two-level dictionary with the sum of its inner counts
    Message, // "No Data Available"
  };
  Kind kind = Kind::Entry;
  /// The key's index in its dictionary (entries: the flat or inner one; folders: the outer one).
  int32_t key = -1;
  /// Entries: the count as a 32-bit integer; folders: the sum of the inner counts.
  int64_t value = 0;
};

/// The rows of one group: the whole flat list, the children of one folder, the folders, or the
/// message row alone. A row is kept as its key's index (four bytes, whatever the list holds);
/// an entry's count is read from the dictionary when its row is asked for.
struct QXDetailGroup {
  /// Entry for a flat list or a folder's children, Folder for the folders, Message for the
  /// message row alone.
  QXDetailRow::Kind kind = QXDetailRow::Kind::Entry;
  /// The key index of each row, in list order (none for the message row).
  std::vector<int32_t> keys;
  /// Folders: the sum of each row's inner counts, by row.
  std::vector<int64_t> sums;
  /// The largest count among the group's entry rows (0 when it has none).
  int32_t largest = 0;

  size_t size() const { return kind == QXDetailRow::Kind::Message ? 1 : keys.size(); }
  friend bool operator==(const QXDetailGroup &, const QXDetailGroup &) = default;
  /// Row `row`; `dict` is the group's dictionary (the flat or inner one for entries).
  QXDetailRow Row(size_t row, const QXCountDict *dict) const;
  /// Puts the rows in the order of `rowOfPlace`: place p gets the row that stood at rowOfPlace[p].
  void Reorder(const std::vector<int> &rowOfPlace);

  /// The bar fraction of a row: its count over the group's largest, in (0, 1]; 0 for folders
  /// and the message row.
  double Fraction(const QXDetailRow &row) const;
  /// The same on a logarithmic scale: ln(1 + count) / ln(1 + largest), also in (0, 1].
  double LogFraction(const QXDetailRow &row) const;
};

/// The details list's rows built from a count dictionary: pure functions of the dictionary and
/// the filter.
class QXDetailTable {
public:
  /// Whether the dictionary is listed as folders: it holds a key and its first value is a
  /// dictionary.
  static bool IsDDict(const QXCountDict *dict);
  /// The sum of the counts, each taken as a 32-bit integer (`QXValue::SaturatingInt32`; no
  /// overflow: summed in 64 bits).
  static int64_t SumOfValues(const QXCountDict *dict);

  /// Column "Hits" of an entry: digits only, no grouping.
  static QString EntryHitsText(int64_t count);
  /// Column "Hits" of a folder: " SUM = " and the sum.
  static QString FolderHitsText(int64_t sum);
  /// The text of the message row.
  static constexpr const char *kMessage = "No Data Available";
  static QString MessageText() { return QString::fromLatin1(kMessage); }
  /// The numeric value of a row's "Hits" text: the count of an entry; 0 for folders (their
  /// text begins with " SUM = ") and the message row.
  static double HitsValue(const QXDetailRow &row);

  /// A flat dictionary: one entry per passing key, in dictionary order; the message row alone
  /// when the passing counts sum to 0.
  static QXDetailGroup FlatRows(const QXCountDict &dict, const QXDetailFilter &filter);
  /// The same from the rows of a wider filter (`FlatRows` of a filter that the new one holds):
  /// only those keys are tested, and the rows keep the order they have there. None when every
  /// row of `wider` passes (the rows are those of `wider`).
  static std::optional<QXDetailGroup> FlatRows(const QXCountDict &dict, const QXDetailFilter &filter,
                                               const QXDetailGroup &wider);
  /// A two-level dictionary: one folder per outer key, whatever the filter.
  static QXDetailGroup FolderRows(const QXCountDict &dict);
  /// The children of the folder of outer key `folderKey`: one entry per passing inner key,
  /// fractions against the largest passing child; none when the folder has no inner dictionary.
  static QXDetailGroup ChildRows(const QXCountDict &dict, int32_t folderKey, const QXDetailFilter &filter);
  /// Whether a group is the message row alone.
  static bool IsMessageOnly(const QXDetailGroup &group);
};
