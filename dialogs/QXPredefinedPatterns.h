#pragma once

#include <span>
#include <vector>

class QXWebAnalyser;

/// The predefined special patterns the picker offers: 65 rows in six categories. Each row is
/// the seven values `AddSpecialPattern` takes, in its order. Texts are data: blanks and
/// spellings are kept exactly.
class QXPredefinedPatterns {
public:
  /// Categories in the order the picker adds them (not their order on screen).
  enum Category { kFileTypes, kSearchEngines, kAdWords, kLanguages, kSystems, kHitsPerDay, kCategoryCount };

  struct Row {
    const char *name;
    const char *section;
    const char *pattern;
    const char *result;
    bool applyToRequests;
    bool applyToReferrers;
    bool applyToBrowsers;
  };

  /// The rows of one category, in table order.
  static std::span<const Row> Rows(Category category);
  /// The rows of the ticked categories (`ticked[c]` for category c), category by category in
  /// adding order.
  static std::vector<const Row *> RowsForSelection(const bool (&ticked)[kCategoryCount]);
  /// Appends the rows of the ticked categories to the analyser's special patterns.
  static void AddToAnalyser(QXWebAnalyser &analyser, const bool (&ticked)[kCategoryCount]);
};
