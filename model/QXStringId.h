#pragma once

#include <cstdint>

/// The index of a text in a `QXStringPool`, from 0 in the order the texts were first interned.
struct QXStringId {
  uint32_t value = 0;
  friend bool operator==(QXStringId, QXStringId) = default;
};
