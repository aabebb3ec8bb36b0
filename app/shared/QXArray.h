#pragma once

#include "app/shared/QXValue.h"

#include <vector>

/// An ordered collection of values, shared by reference; items count from 1.
class QXArray {
public:
  static QXArrayRef Create() { return std::make_shared<QXArray>(); }

  int Count() const { return int(myItems.size()); }
  /// The item at position 1..Count(); nothing outside that range.
  QXValue Item(int position) const;
  void Append(const QXValue &value) { myItems.push_back(value); }
  void Clear() { myItems.clear(); }

  const std::vector<QXValue> &Items() const { return myItems; }

private:
  std::vector<QXValue> myItems;
};
