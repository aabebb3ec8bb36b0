#pragma once

#include "results/QXChartCatalogue.h"
#include "results/QXChartData.h"
#include "results/QXChartKey.h"

#include <list>
#include <memory>
#include <utility>

class QXAnalysisResult;

/// The data source of every report of one run's result: which dictionary a chart key charts
/// and whether the filter field applies. Derived dictionaries (filtered views, referrer hosts
/// and domains, the words of queries) and the prepared chart entries are made once per key and
/// kept, so a filter keystroke or a second visit costs one pass over the keys.
class QXChartSource {
public:
  /// `keptEntries`: entries kept at most across all prepared reports; the last one asked for
  /// always stays.
  explicit QXChartSource(std::shared_ptr<const QXAnalysisResult> result, size_t keptEntries = 3'000'000);

  const std::shared_ptr<const QXAnalysisResult> &Result() const { return myResult; }

  /// The result's own dictionary of a kind; null for `None` and the two section kinds.
  static QXCountDictRef BaseDict(const QXAnalysisResult &result, QXChartSourceKind kind);
  /// The dictionary a key charts, made anew, with whether the filter applies; a null
  /// dictionary when the key charts nothing (an ID without a source, a section the result does
  /// not have).
  static std::pair<QXCountDictRef, bool> Select(const QXAnalysisResult &result, const QXChartKey &key);

  /// The prepared data of a key, kept for later calls; null when the key charts nothing.
  QXChartDataRef Get(const QXChartKey &key);

private:
  std::shared_ptr<const QXAnalysisResult> myResult;
  size_t myKeptEntries;
  /// Most recently used first.
  std::list<std::pair<QXChartKey, QXChartDataRef>> myKept;
};
