#pragma once

#include <QString>

#include <vector>

/// The page layout of the printed details table, in units of the printer context (points):
/// the title at the top right, a rule, then rows of entry, hits and bar.
class QXDetailPrintLayout {
public:
  static constexpr int kBottomMargin = 50;
  static constexpr int kTitleSize = 18;
  static constexpr int kTitleBaseline = 50;
  static constexpr int kRuleY = 60;
  static constexpr int kTableTextSize = 12;

  /// The table's top: 20 below the rule plus a line of text, then the height of an empty
  /// text, then 10.
  static double TableTop(double textHeight, double emptyTextHeight) {
    return kRuleY + 20 + textHeight + emptyTextHeight + 10;
  }
  static double RowPitch(double textHeight) { return textHeight + 3; }
  /// Two thirds of the page width: entries are shortened to this less 10.
  static int EntryColumn(int pageWidth) { return int(pageWidth * 0.6666666666666666); }
  /// Five sixths of the page width: hits end 10 before it, bars start at it.
  static int HitsColumn(int pageWidth) { return int(pageWidth * 0.8333333333333334); }

  /// The index after the last row of the page that begins with row `start`: the rows up to and
  /// including the first whose baseline (tableTop + k x pitch for the k-th row of the page)
  /// exceeds pageHeight - 50, or up to the last row. A page holds at least one row.
  static int PageEnd(int start, int rowCount, double tableTop, double pitch, int pageHeight);
  /// The first row of every page of a table of `rowCount` rows (none for no rows).
  static std::vector<int> PageStarts(int rowCount, double tableTop, double pitch, int pageHeight);

  /// The printed "Hits" text: the screen text unchanged when its numeric value is 0 (folders,
  /// the message row), else the value in groups of thousands.
  static QString PrintedHits(const QString &screenText);
};
