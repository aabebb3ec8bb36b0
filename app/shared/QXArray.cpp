/*
 * Maps the 1-based position onto the 0-based vector index.
 */
#include "app/shared/QXArray.h"

QXValue QXArray::Item(int position) const {
  if (position < 1 || position > Count())
    return QXValue();
  return myItems[size_t(position - 1)];
}
