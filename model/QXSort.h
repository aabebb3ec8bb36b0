#pragma once

#include <cstdint>
#include <span>

class QXSortClient;

/// Sorts a client's array of doubles highest first without moving anything itself: every
/// exchange is the client's `SortSwap`, short ranges are the client's `DoSimpleSort`.
/// An introsort: three-way quicksort with a median of three, heap sort when the depth budget
/// is spent. Not stable.
namespace QXSort {
/// Makes `client` the client of later `Sort (values)` calls on this thread.
void SetSortClient(QXSortClient *client);
QXSortClient *GetSortClient();
/// Sorts through the client set with `SetSortClient`. `values` is the client's own array,
/// which the client's exchanges reorder while the sort reads it.
void Sort(std::span<const double> values);
/// Sorts through the given client.
void Sort(QXSortClient &client, std::span<const double> values);
void IntroSort(QXSortClient &client, std::span<const double> values, int32_t first, int32_t last, int32_t depth);
void HeapSort(QXSortClient &client, std::span<const double> values, int32_t first, int32_t last);
/// -1 when x > y, 1 when x < y, 0 otherwise (also for a NaN).
int DoubleComp(double x, double y);
} // namespace QXSort
