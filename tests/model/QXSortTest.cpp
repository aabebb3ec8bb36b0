/*
 * Checks QXSort's descending sort through a client that records each exchange and each short-range
 * sort. It covers the global client set by SetSortClient, the overloads that take a client,
 * IntroSort with a zero depth budget, and HeapSort on a subrange. Every swap moves a tag array in
 * step with the values. A result whose tags are a permutation of the original positions, each
 * still pointing at an equal value, therefore proves that every move went through SortSwap.
 */
#include "model/QXSort.h"

#include "app/shared/QXSortClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {
/// A chart-like client: values with a parallel array of tags, recording every call.
class RecordingClient : public QXSortClient {
public:
  // Tag i starts as the original position of value i, so after sorting tags[k] names the place
  // values[k] came from.
  explicit RecordingClient(std::vector<double> v) : values(std::move(v)) {
    for (size_t i = 0; i < values.size(); ++i)
      tags.push_back(int(i));
  }
  // Asserts that both indexes lie inside the array, then swaps values and tags together; a sort
  // that moved values any other way would leave the tags out of step.
  void SortSwap(int32_t i, int32_t j) override {
    ASSERT_GE(i, 0);
    ASSERT_GE(j, 0);
    ASSERT_LT(size_t(i), values.size());
    ASSERT_LT(size_t(j), values.size());
    ++swaps;
    std::swap(values[size_t(i)], values[size_t(j)]);
    std::swap(tags[size_t(i)], tags[size_t(j)]);
  }
  // Ranges are inclusive, so last - first < 10 allows at most ten values, and last == first - 1 is
  // an empty range that is also accepted.
  void DoSimpleSort(int32_t first, int32_t last) override {
    ++simpleSorts;
    simpleRanges.emplace_back(first, last);
    EXPECT_LT(last - first, 10);
    EXPECT_GE(last, first - 1);
    // Insertion sort, descending, through the client's own exchange.
    for (int32_t i = first + 1; i <= last; ++i)
      for (int32_t j = i; j > first && values[size_t(j - 1)] < values[size_t(j)]; --j)
        SortSwap(j - 1, j);
  }
  int Calls() const { return swaps + simpleSorts; }

  std::vector<double> values;
  std::vector<int> tags;
  int swaps = 0;
  int simpleSorts = 0;
  std::vector<std::pair<int32_t, int32_t>> simpleRanges;
};

// Checks three rules: no value is smaller than the next (descending, ties allowed), each value
// equals the original at its tag, and the sorted tags are exactly 0..n-1, so none were lost or
// doubled.
void ExpectSortedAndAligned(const RecordingClient &c, const std::vector<double> &original) {
  for (size_t i = 0; i + 1 < c.values.size(); ++i)
    ASSERT_FALSE(c.values[i] < c.values[i + 1]) << "at " << i;
  for (size_t i = 0; i < c.values.size(); ++i)
    ASSERT_EQ(c.values[i], original[size_t(c.tags[i])]) << "tag out of step at " << i;
  std::vector<int> tags = c.tags;
  std::sort(tags.begin(), tags.end());
  for (size_t i = 0; i < tags.size(); ++i)
    ASSERT_EQ(tags[i], int(i));
}
} // namespace

// A larger first value compares as -1, which is what puts larger values first; a NaN on either
// side compares as equal.
TEST(QXSort, DoubleComp) {
  EXPECT_EQ(QXSort::DoubleComp(2, 1), -1);
  EXPECT_EQ(QXSort::DoubleComp(1, 2), 1);
  EXPECT_EQ(QXSort::DoubleComp(1, 1), 0);
  EXPECT_EQ(QXSort::DoubleComp(NAN, 1), 0);
}

TEST(QXSort, OrderedInputCallsNothing) {
  // Each row is already descending (empty, one value, a run with ties, all equal), so neither a
  // swap nor a simple sort may happen.
  const std::vector<std::vector<double>> rows = {{}, {3}, {5, 5, 3, 1}, {2, 2, 2}};
  for (const auto &values : rows) {
    SCOPED_TRACE(values.size());
    RecordingClient c(values);
    QXSort::SetSortClient(&c);
    QXSort::Sort(c.values);
    EXPECT_EQ(c.Calls(), 0);
  }
  // The global client would otherwise still point at a client that has gone out of scope when
  // later tests sort.
  QXSort::SetSortClient(nullptr);
}

TEST(QXSort, TwoValuesGoToTheSimpleSort) {
  // The two values form the inclusive range 0..1, which goes whole to the simple sort; it swaps
  // them to {2, 1}.
  RecordingClient c({1, 2});
  QXSort::Sort(c, c.values);
  EXPECT_EQ(c.simpleRanges, (std::vector<std::pair<int32_t, int32_t>>{{0, 1}}));
  EXPECT_EQ(c.values, (std::vector<double>{2, 1}));
}

TEST(QXSort, EqualRunTakesNoPartInRecursion) {
  // Fifty equal values followed by one larger value at the end.
  std::vector<double> values(50, 1.0);
  values.push_back(9.0);
  RecordingClient c(values);
  QXSort::Sort(c, c.values);
  ExpectSortedAndAligned(c, values);
  EXPECT_EQ(c.values[0], 9.0);
  // The only non-empty simple sort holds the larger value; the equal run is never handed on.
  for (const auto &[first, last] : c.simpleRanges)
    EXPECT_LE(last - first, 0);
}

TEST(QXSort, RandomArraysWithDuplicatesOfEveryLength) {
  std::mt19937 random(12345);
  for (int n = 0; n <= 300; ++n) {
    // A spread of 3 gives long runs of duplicates, while 100000 gives values that are nearly all
    // distinct.
    for (int spread : {3, 50, 100000}) {
      SCOPED_TRACE(std::to_string(n) + " values in 0.." + std::to_string(spread));
      std::uniform_int_distribution<int> pick(0, spread);
      std::vector<double> values;
      for (int i = 0; i < n; ++i)
        values.push_back(pick(random));
      RecordingClient c(values);
      QXSort::SetSortClient(&c);
      QXSort::Sort(c.values);
      ExpectSortedAndAligned(c, values);
    }
  }
  QXSort::SetSortClient(nullptr);
}

TEST(QXSort, AscendingInputSpendsTheDepthBudget) {
  // Ascending input with the median of three still partitions; a tiny budget forces the heap sort.
  for (int n : {11, 12, 37, 300, 500}) {
    SCOPED_TRACE(n);
    std::vector<double> values;
    for (int i = 0; i < n; ++i)
      values.push_back(i % 7 == 0 ? i / 2 : i);
    std::sort(values.begin(), values.end());
    RecordingClient c(values);
    QXSort::Sort(c, c.values);
    ExpectSortedAndAligned(c, values);

    RecordingClient heap(values);
    // A depth budget of 0 sends the inclusive range 0..n-1 straight to the heap sort, so no simple
    // sort may be called.
    QXSort::IntroSort(heap, heap.values, 0, n - 1, 0);
    ExpectSortedAndAligned(heap, values);
    EXPECT_EQ(heap.simpleSorts, 0);
  }
}

TEST(QXSort, HeapSortOfSubranges) {
  std::mt19937 random(7);
  for (int n = 0; n < 60; ++n) {
    std::vector<double> values;
    for (int i = 0; i < n + 4; ++i)
      values.push_back(random() % 10);
    RecordingClient c(values);
    // Sorts the inclusive range 2..n+1, which holds n values inside an array of n + 4; for n = 0
    // the range 2..1 is empty.
    QXSort::HeapSort(c, c.values, 2, n + 1);
    // Outside the range nothing moved; inside it is descending.
    EXPECT_EQ(c.values[0], values[0]);
    EXPECT_EQ(c.values[1], values[1]);
    EXPECT_EQ(c.values[size_t(n + 2)], values[size_t(n + 2)]);
    for (int i = 2; i < n + 1; ++i)
      ASSERT_GE(c.values[size_t(i)], c.values[size_t(i + 1)]);
  }
}
