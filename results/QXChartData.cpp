#include "results/QXChartData.h"

#include "details/QXDetailFilter.h"
#include "results/QXChartFeed.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numeric>

namespace {

// The indexes of `counts` highest count first, equal counts in index order. The counts are whole
// numbers, sorted by their distance below the largest: by counting when the distances are few
// (as in logs: many keys share small counts), else by a stable radix sort, one pass per byte of
// the distance, with the index in the low half of each sorted word. Large arrays are written
// before they are read, never cleared first.
std::vector<int> DescendingOrder(const std::vector<double> &counts) {
  const size_t n = counts.size();
  std::vector<int> order(n);
  if (n == 0)
    return order;
  std::iota(order.begin(), order.end(), 0);
  const auto [low, high] = std::minmax_element(counts.begin(), counts.end());
  if (*low == *high)
    return order;
  // Counts far beyond any log (or not numbers at all) are sorted by comparison.
  constexpr double kRadixLimit = 4e9;
  if (!(*high - *low < kRadixLimit) || !(std::fabs(*high) < 1e18) || !(std::fabs(*low) < 1e18)) {
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return counts[size_t(a)] > counts[size_t(b)]; });
    return order;
  }
  const int64_t top = int64_t(*high);
  const uint64_t range = uint64_t(top - int64_t(*low));
  if (range < std::max<uint64_t>(65536, n)) {
    // A counting sort on the distance: no more room than the counts take.
    std::vector<uint32_t> start(size_t(range) + 2, 0);
    for (const double c : counts)
      ++start[size_t(top - int64_t(c)) + 1];
    std::partial_sum(start.begin(), start.end(), start.begin());
    for (size_t i = 0; i < n; ++i)
      order[start[size_t(top - int64_t(counts[i]))]++] = int(i);
    return order;
  }
  auto words = std::make_unique_for_overwrite<uint64_t[]>(n);
  auto scratch = std::make_unique_for_overwrite<uint64_t[]>(n);
  for (size_t i = 0; i < n; ++i)
    words[i] = (uint64_t(top) - uint64_t(int64_t(counts[i]))) << 32 | uint64_t(i);
  for (int shift = 32; shift < 64 && (range >> (shift - 32)) != 0; shift += 8) {
    std::array<size_t, 257> start{};
    for (size_t i = 0; i < n; ++i)
      ++start[((words[i] >> shift) & 0xFF) + 1];
    std::partial_sum(start.begin(), start.end(), start.begin());
    for (size_t i = 0; i < n; ++i)
      scratch[start[(words[i] >> shift) & 0xFF]++] = words[i];
    words.swap(scratch);
  }
  for (size_t i = 0; i < n; ++i)
    order[i] = int(words[i] & 0xFFFFFFFFu);
  return order;
}

} // namespace

QXChartData::QXChartData(QXCountDictRef dict, bool filtered)
    : myDict(std::move(dict)), myFiltered(filtered),
      mySteps(std::max<size_t>(100'000, 2 * size_t(myDict ? myDict->Count() : 0))) {
  if (myDict) {
    const int count = myDict->Count();
    myValues.reserve(size_t(count));
    const bool twoLevel = QXChartFeed::IsDDict(myDict.get());
    for (int i = 0; i < count; ++i) {
      const QXCountDictRef *inner = twoLevel ? &myDict->InnerAt(i) : nullptr;
      const int64_t value =
          inner ? (*inner ? QXChartFeed::SumOfValues(**inner) : 0) : QXChartFeed::WholeCount(myDict->Value(i));
      myValues.push_back(double(value));
    }
  }
  myDescending = std::make_shared<const std::vector<int>>(DescendingOrder(myValues));
}

QString QXChartData::Text(int index) const {
  return myDict->KeyText(index);
}

std::vector<int> QXChartData::Matching(const QString &filter) const {
  std::vector<int> kept;
  if (!myFiltered || filter.isEmpty()) {
    kept.resize(myValues.size());
    std::iota(kept.begin(), kept.end(), 0);
    return kept;
  }
  // The details list's filter test; in key order, the keys are read where they lie.
  return QXDetailFilter(filter).Passing(*myDict);
}

QXChartData::Order QXChartData::ChartOrder(const QString &filter) const {
  if (!myFiltered || filter.isEmpty())
    return myDescending;
  if (Order kept = mySteps.Find(filter))
    return kept;
  const QXDetailFilter test(filter);
  Order order;
  if (const Order narrowest = mySteps.Narrowest(filter)) {
    // A longer filter tests only the entries of a filter it holds; they are in the chart's order.
    std::vector<int32_t> passing = test.Passing(*myDict, *narrowest);
    order = passing.size() == narrowest->size() ? narrowest
                                                : std::make_shared<const std::vector<int>>(std::move(passing));
  } else {
    // The keys are tested where they lie, in key order; the chart takes them in its own.
    std::vector<char> kept(myValues.size());
    size_t matches = 0;
    for (int i = 0; i < Count(); ++i)
      matches += kept[size_t(i)] = test.Passes(*myDict, i);
    if (matches == kept.size()) {
      order = myDescending;
    } else {
      std::vector<int> ordered;
      ordered.reserve(matches);
      for (const int i : *myDescending)
        if (kept[size_t(i)])
          ordered.push_back(i);
      order = std::make_shared<const std::vector<int>>(std::move(ordered));
    }
  }
  mySteps.Keep(filter, order);
  return order;
}
