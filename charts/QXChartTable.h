#pragma once

#include <QString>

/// Entries kept outside a chart: a value and a text at each index. A chart shows some of them
/// through a list of their indexes and reads them where they lie, so showing a million entries
/// copies none of them.
class QXChartTable {
public:
  virtual ~QXChartTable() = default;
  virtual double Value(int index) const = 0;
  /// The entry's text, its caption and its tag alike.
  virtual QString Text(int index) const = 0;
};
