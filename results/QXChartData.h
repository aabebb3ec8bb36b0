#pragma once

#include "charts/QXChartTable.h"
#include "details/QXFilterSteps.h"
#include "model/QXCountDict.h"

#include <QString>

#include <memory>
#include <vector>

/// The source dictionary of one report, prepared once for charting: the dictionary itself
/// (handed on to a details window), whether the filter field applies, one count per key (a
/// two-level report gives each outer key the sum of its inner counts) and the order a chart
/// shows the keys in. A chart reads the entries where they lie; key texts are made only for the
/// entries it draws.
class QXChartData : public QXChartTable {
public:
  /// Entry indexes in the order a chart shows them, shared with the charts that show them.
  using Order = std::shared_ptr<const std::vector<int>>;

  QXChartData(QXCountDictRef dict, bool filtered);

  const QXCountDictRef &Dict() const { return myDict; }
  /// Whether the chart page's filter applies (the time reports are never filtered).
  bool Filtered() const { return myFiltered; }
  int Count() const { return int(myValues.size()); }
  double Value(int index) const override { return myValues[size_t(index)]; }
  /// The key as windows show it (ISO Latin-1).
  QString Text(int index) const override;

  /// The indexes of the entries charted under `filter`, in key order: all of them when the
  /// report is not filtered or the filter is empty, else the keys containing the filter text
  /// (letter case counts).
  std::vector<int> Matching(const QString &filter) const;
  /// The same entries in the order a chart shows them: highest count first, equal counts in key
  /// order. The orders of the last filters are kept, so a longer filter only narrows the entries
  /// of a shorter one and a filter typed again costs nothing.
  Order ChartOrder(const QString &filter) const;

private:
  QXCountDictRef myDict;
  bool myFiltered;
  std::vector<double> myValues;
  /// Every index, highest count first.
  Order myDescending;
  mutable QXFilterSteps<std::vector<int>> mySteps;
};

using QXChartDataRef = std::shared_ptr<const QXChartData>;
