/*
 * Sorts a client's doubles highest first by reading `values` and asking the client for every
 * exchange, so the span must show each SortSwap at once. Sort leaves an already non-increasing
 * array alone and otherwise runs IntroSort with a depth budget of twice log2 n. IntroSort
 * partitions three ways and recurses on both sides of the equal run, handing ranges of at most ten
 * elements to DoSimpleSort and, once the budget is spent, to HeapSort. The client pointer is per
 * thread and must be set with SetSortClient before the one-argument Sort.
 */
#include "model/QXSort.h"

#include "app/shared/QXSortClient.h"

#include <cassert>
#include <cmath>

namespace QXSort {
namespace {
// One client per thread: sorts on different threads never share it.
thread_local QXSortClient *theSortClient = nullptr;
} // namespace

void SetSortClient(QXSortClient *client) {
  theSortClient = client;
}

QXSortClient *GetSortClient() {
  return theSortClient;
}

int DoubleComp(double x, double y) {
  if (x > y)
    return -1;
  if (x < y)
    return 1;
  return 0;
}

void Sort(std::span<const double> values) {
  assert(theSortClient && "QXSort::Sort without a sort client");
  if (theSortClient)
    Sort(*theSortClient, values);
}

void Sort(QXSortClient &client, std::span<const double> values) {
  const size_t n = values.size();
  size_t i = 0;
  // Looks for the first rise: with none, for example {3, 3, 1}, nothing is swapped.
  while (i + 1 < n && !(values[i] < values[i + 1]))
    ++i;
  if (i + 1 >= n)
    return; // already non-increasing
  // For example, n = 1000 gives 2 × 9.97, truncated to 19 levels before heap sort takes over.
  const auto depth = int32_t(2.0 * (std::log(double(n)) / std::log(2.0)));
  IntroSort(client, values, 0, int32_t(n) - 1, depth);
}

void IntroSort(QXSortClient &client, std::span<const double> a, int32_t lo, int32_t hi, int32_t depth) {
  if (hi - lo < 10) {
    client.DoSimpleSort(lo, hi);
    return;
  }
  if (depth < 1) {
    HeapSort(client, a, lo, hi);
    return;
  }
  const int32_t mid = lo + (hi - lo) / 2;
  // Median of three only on ranges of more than 21 elements: the swaps leave a[lo] >= a[mid] >=
  // a[hi], so the pivot at mid is their median.
  if (hi - lo > 20) {
    if (a[size_t(lo)] < a[size_t(mid)])
      client.SortSwap(lo, mid);
    if (a[size_t(mid)] < a[size_t(hi)]) {
      client.SortSwap(hi, mid);
      if (a[size_t(lo)] < a[size_t(mid)])
        client.SortSwap(lo, mid);
    }
  }
  const double v = a[size_t(mid)];
  // The pivot goes to hi - 1, then to hi, and the old a[hi] to hi - 1. The scans cover lo..hi - 1,
  // and the pivot at hi counts among the equal values parked from q upward.
  client.SortSwap(mid, hi - 1);
  client.SortSwap(hi, hi - 1);

  // Three-way partition: equal values gather at both ends, then move to the middle.
  int32_t left = lo, right = hi - 1, p = lo - 1, q = hi;
  for (;;) {
    while (left <= right) {
      // DoubleComp is positive when a[left] < v, so this scan stops at a value that belongs right
      // of the pivot; equal values are parked at lo..p.
      const int c = DoubleComp(a[size_t(left)], v);
      if (c > 0)
        break;
      if (c == 0)
        client.SortSwap(left, ++p);
      ++left;
    }
    while (left <= right) {
      const int c = DoubleComp(a[size_t(right)], v);
      if (c < 0)
        break;
      if (c == 0)
        client.SortSwap(right, --q);
      --right;
    }
    if (left >= right)
      break;
    client.SortSwap(left, right);
    ++left;
    --right;
  }
  // Moves the equal values parked at lo..p to just left of the boundary and those at q..hi to just
  // right of it, so the recursions cover only values strictly greater (lo..r) or strictly smaller
  // (s..hi) than the pivot.
  int32_t r = left - 1;
  for (int32_t k = lo; k <= p; ++k)
    client.SortSwap(k, r--);
  int32_t s = left;
  for (int32_t k = hi; k >= q; --k)
    client.SortSwap(k, s++);
  IntroSort(client, a, lo, r, depth - 1);
  IntroSort(client, a, s, hi, depth - 1);
}

void HeapSort(QXSortClient &client, std::span<const double> a, int32_t lo, int32_t hi) {
  if (hi - lo < 1)
    return;
  const auto at = [&](int32_t i) { return a[size_t(i)]; };
  // The heap's root holds the smallest value, so the smallest leave first and end at the back.
  const auto smallerChild = [&](int32_t pos, int32_t end) {
    const int32_t first = lo + 2 * (pos - lo) + 1;
    const int32_t second = first + 1;
    if (second <= end && at(first) > at(second))
      return second;
    return first;
  };
  // Builds a min-heap over lo..hi by sifting down each parent from the last one; the children of
  // pos are at lo + 2(pos - lo) + 1 and the index after it.
  for (int32_t start = lo + (hi - lo - 1) / 2; start >= lo; --start) {
    int32_t pos = start;
    while (lo + 2 * (pos - lo) + 1 <= hi) {
      const int32_t child = smallerChild(pos, hi);
      if (!(at(pos) > at(child)))
        break;
      client.SortSwap(pos, child);
      pos = child;
    }
  }
  for (int32_t e = hi; e >= lo + 1; --e) {
    client.SortSwap(lo, e);
    const int32_t end = e - 1;
    int32_t pos = lo;
    // The value swapped to the root is moved along smaller children all the way to a leaf, then
    // sifted back up while its parent is larger.
    while (lo + 2 * (pos - lo) + 1 <= end) {
      const int32_t child = smallerChild(pos, end);
      client.SortSwap(pos, child);
      pos = child;
    }
    while (pos != lo) {
      const int32_t parent = lo + (pos - lo - 1) / 2;
      if (!(at(parent) > at(pos)))
        break;
      client.SortSwap(parent, pos);
      pos = parent;
    }
  }
}
} // namespace QXSort
