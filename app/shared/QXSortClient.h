#pragma once

#include <cstdint>

/// The owner of parallel arrays that `QXSort` orders: every exchange of entries goes through
/// the client, so all its arrays stay aligned with the values.
class QXSortClient {
public:
  virtual ~QXSortClient() = default;
  /// Exchanges entries i and j in every array (the value array included); i == j changes nothing.
  virtual void SortSwap(int32_t i, int32_t j) = 0;
  /// Puts entries first .. last (at most ten) in descending order of value; last == first - 1
  /// is an empty range.
  virtual void DoSimpleSort(int32_t first, int32_t last) = 0;
};
