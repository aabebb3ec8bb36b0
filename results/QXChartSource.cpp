/*
 * Turns a chart key into chart data and keeps recently used results. Select finds the key's
 * catalogue row, picks the row's source dictionary from the analysis result and applies the row's
 * derivation. Get wraps the outcome in QXChartData and stores it in myKept, most recently used
 * first. The list is trimmed so that its total entry count stays within myKeptEntries, except for
 * the newest entry.
 */
#include "results/QXChartSource.h"

#include "model/QXAnalysisResult.h"
#include "results/QXChartFeed.h"

QXChartSource::QXChartSource(std::shared_ptr<const QXAnalysisResult> result, size_t keptEntries)
    : myResult(std::move(result)), myKeptEntries(keptEntries) {}

QXCountDictRef QXChartSource::BaseDict(const QXAnalysisResult &result, QXChartSourceKind kind) {
  using S = QXChartSourceKind;
  if (kind == S::MajorBrowsers)
    return result.myMajorBrowsers;
  if (kind == S::ReferrerHosts)
    return result.GetReferrerHosts();
  if (kind == S::ReferrerDomains)
    return result.GetReferrerDomains();
  // The others are the result's kinds, or chart no dictionary of their own (no kind number).
  return result.GetDict(int32_t(kind));
}

std::pair<QXCountDictRef, bool> QXChartSource::Select(const QXAnalysisResult &result, const QXChartKey &key) {
  const QXChartCatalogueRow *row = QXChartCatalogue::Find(key.id);
  if (!row)
    return {nullptr, false};
  QXCountDictRef dict;
  switch (row->source) {
  case QXChartSourceKind::SpecialSection:
    // The section key picks one inner dictionary of the two-level result. A missing outer
    // dictionary leaves dict null, which returns below.
    dict = result.mySpecialResultDict ? result.mySpecialResultDict->InnerFor(key.section) : nullptr;
    break;
  case QXChartSourceKind::LocationSection:
    dict = result.myLocations ? result.myLocations->InnerFor(key.section) : nullptr;
    break;
  default:
    dict = BaseDict(result, row->source);
    break;
  }
  if (!dict)
    return {nullptr, false};
  switch (row->derivation) {
  case QXChartDerivation::None:
    break;
  case QXChartDerivation::FilterEntries:
    dict = QXAnalysisResult::FilterDictEntries(*dict, QString::fromLatin1(row->derivationFilter));
    break;
  case QXChartDerivation::RemoveOwnSites:
    dict = result.RemoveOwnSites(*dict);
    break;
  case QXChartDerivation::ResolvedEntries:
    dict = QXAnalysisResult::FilterResolvedEntries(*dict);
    break;
  case QXChartDerivation::SingleWords:
    dict = QXChartFeed::ConvertSingleWordDict(*dict);
    break;
  }
  return {dict, row->filtered};
}

QXChartDataRef QXChartSource::Get(const QXChartKey &key) {
  if (!myResult)
    return nullptr;
  // On a hit, the entry moves to the front without copying, so it is the last to be evicted.
  for (auto it = myKept.begin(); it != myKept.end(); ++it) {
    if (it->first == key) {
      myKept.splice(myKept.begin(), myKept, it);
      return myKept.front().second;
    }
  }
  auto [dict, filtered] = Select(*myResult, key);
  if (!dict)
    return nullptr;
  auto data = std::make_shared<const QXChartData>(std::move(dict), filtered);
  myKept.emplace_front(key, data);
  size_t kept = 0;
  // The newest entry, at the front, is always kept even if it alone exceeds the limit. Any later
  // entry that would push the running total over the limit is erased and not counted. Example with
  // a limit of 100 and sizes 60, 50, 30: 60 is kept, 50 would make 110 and is erased, and 30 is
  // kept for a total of 90.
  for (auto it = myKept.begin(); it != myKept.end();) {
    const size_t entries = size_t(it->second->Count());
    if (it != myKept.begin() && kept + entries > myKeptEntries) {
      it = myKept.erase(it);
      continue;
    }
    kept += entries;
    ++it;
  }
  return data;
}
