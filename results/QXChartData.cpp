#include "results/QXChartData.h"

#include "details/QXDetailFilter.h"
#include "results/QXChartFeed.h"

#include <algorithm>
#include <numeric>

QXChartData::QXChartData(QXCountDictRef dict, bool filtered) : myDict(std::move(dict)), myFiltered(filtered) {
  if (!myDict)
    return;
  const int count = myDict->Count();
  myValues.reserve(size_t(count));
  myTexts.reserve(size_t(count));
  const bool twoLevel = QXChartFeed::IsDDict(myDict.get());
  for (int i = 0; i < count; ++i) {
    const QXCountDictRef *inner = twoLevel ? &myDict->InnerAt(i) : nullptr;
    const int64_t value =
        inner ? (*inner ? QXChartFeed::SumOfValues(**inner) : 0) : QXChartFeed::WholeCount(myDict->Value(i));
    myValues.push_back(double(value));
    myTexts.push_back(myDict->KeyText(i));
  }
  // Sorted as (value, index) pairs side by side: each comparison reads one place in memory.
  std::vector<std::pair<double, int>> order(myValues.size());
  for (size_t i = 0; i < order.size(); ++i)
    order[i] = {myValues[i], int(i)};
  std::sort(order.begin(), order.end(), [](const auto &a, const auto &b) {
    return a.first > b.first || (a.first == b.first && a.second < b.second);
  });
  myDescending.reserve(order.size());
  for (const auto &entry : order)
    myDescending.push_back(entry.second);
}

std::vector<int> QXChartData::Matching(const QString &filter) const {
  std::vector<int> kept;
  if (!myFiltered || filter.isEmpty()) {
    kept.resize(myValues.size());
    std::iota(kept.begin(), kept.end(), 0);
    return kept;
  }
  // The details list's filter test; in key order, the keys are read where they lie.
  const QXDetailFilter test(filter);
  for (int i = 0; i < Count(); ++i)
    if (test.Passes(*myDict, i))
      kept.push_back(i);
  return kept;
}

std::vector<int> QXChartData::ChartOrder(const QString &filter) const {
  if (!myFiltered || filter.isEmpty())
    return myDescending;
  const std::vector<int> matching = Matching(filter);
  std::vector<char> kept(myValues.size(), 0);
  for (const int i : matching)
    kept[size_t(i)] = 1;
  std::vector<int> ordered;
  ordered.reserve(matching.size());
  for (const int i : myDescending)
    if (kept[size_t(i)])
      ordered.push_back(i);
  return ordered;
}
