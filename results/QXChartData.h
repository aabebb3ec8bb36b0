#pragma once

#include "model/QXCountDict.h"

#include <QString>

#include <memory>
#include <vector>

/// The source dictionary of one report, prepared once for charting: the dictionary itself
/// (handed on to a details window), whether the filter field applies, and one entry per key
/// with its count (a two-level report gives each outer key the sum of its inner counts) and
/// its text. A filter then costs one pass over the keys.
class QXChartData {
public:
  QXChartData(QXCountDictRef dict, bool filtered);

  const QXCountDictRef &Dict() const { return myDict; }
  /// Whether the chart page's filter applies (the time reports are never filtered).
  bool Filtered() const { return myFiltered; }
  int Count() const { return int(myValues.size()); }
  double Value(int index) const { return myValues[size_t(index)]; }
  /// The key as windows show it (ISO Latin-1); shared, not copied, by every chart fed with it.
  const QString &Text(int index) const { return myTexts[size_t(index)]; }

  /// The indexes of the entries charted under `filter`, in key order: all of them when the
  /// report is not filtered or the filter is empty, else the keys containing the filter text
  /// (letter case counts).
  std::vector<int> Matching(const QString &filter) const;
  /// The same entries in the order a chart shows them: highest count first, equal counts in key
  /// order. Fed in this order, a chart finds its entries sorted already.
  std::vector<int> ChartOrder(const QString &filter) const;

private:
  QXCountDictRef myDict;
  bool myFiltered;
  std::vector<double> myValues;
  std::vector<QString> myTexts;
  /// Every index, highest count first.
  std::vector<int> myDescending;
};

using QXChartDataRef = std::shared_ptr<const QXChartData>;
