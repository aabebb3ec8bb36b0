#pragma once

#include <cassert>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

/// A growable array of plain values (trivially copyable). A large array grows with `realloc`:
/// it lives in its own mapping, which the C library grows by remapping its pages rather than by
/// copying them into a second array, so growing a table of millions of entries costs no second
/// copy of it in memory, however briefly; capacity beyond the size stays untouched and takes no
/// memory until used. A small one lives in `operator new` storage like any container's.
template <typename T> class QXFlatArray {
  static_assert(std::is_trivially_copyable_v<T>, "QXFlatArray holds plain values only");

public:
  QXFlatArray() = default;
  QXFlatArray(size_t size, const T &value) { assign(size, value); }
  QXFlatArray(const QXFlatArray &other) { *this = other; }
  QXFlatArray(QXFlatArray &&other) noexcept
      : myData(std::exchange(other.myData, nullptr)), mySize(std::exchange(other.mySize, 0)),
        myCapacity(std::exchange(other.myCapacity, 0)) {}
  QXFlatArray &operator=(const QXFlatArray &other) {
    if (this != &other) {
      mySize = 0;
      reserve(other.mySize);
      if (other.mySize > 0)
        std::memcpy(static_cast<void *>(myData), other.myData, other.mySize * sizeof(T));
      mySize = other.mySize;
    }
    return *this;
  }
  QXFlatArray &operator=(QXFlatArray &&other) noexcept {
    if (this != &other) {
      Release(myData, myCapacity);
      myData = std::exchange(other.myData, nullptr);
      mySize = std::exchange(other.mySize, 0);
      myCapacity = std::exchange(other.myCapacity, 0);
    }
    return *this;
  }
  ~QXFlatArray() { Release(myData, myCapacity); }

  size_t size() const { return mySize; }
  bool empty() const { return mySize == 0; }
  size_t capacity() const { return myCapacity; }
  T *data() { return myData; }
  const T *data() const { return myData; }
  T &operator[](size_t i) {
    assert(i < mySize && "QXFlatArray index out of range");
    return myData[i];
  }
  const T &operator[](size_t i) const {
    assert(i < mySize && "QXFlatArray index out of range");
    return myData[i];
  }
  T &back() { return (*this)[mySize - 1]; }
  T *begin() { return myData; }
  T *end() { return myData + mySize; }
  const T *begin() const { return myData; }
  const T *end() const { return myData + mySize; }

  void push_back(const T &value) {
    if (mySize == myCapacity)
      Grow(mySize + 1);
    myData[mySize++] = value;
  }
  /// Sets the size; new entries are `value`.
  void resize(size_t size, const T &value = T()) {
    if (size > myCapacity)
      Grow(size);
    for (size_t i = mySize; i < size; ++i)
      myData[i] = value;
    mySize = size;
  }
  void assign(size_t size, const T &value) {
    mySize = 0;
    resize(size, value);
  }
  void reserve(size_t capacity) {
    if (capacity > myCapacity)
      Reallocate(capacity);
  }
  void clear() { mySize = 0; }
  /// Bytes held, for memory accounting.
  size_t HeldBytes() const { return myCapacity * sizeof(T); }
  /// What `HeldBytes` grows by when the array is resized to `size`.
  size_t GrowthOfResize(size_t size) const {
    return size > myCapacity ? (GrownCapacity(size) - myCapacity) * sizeof(T) : 0;
  }

private:
  /// Arrays of this many bytes and more live in `malloc` storage and grow with `realloc`.
  static constexpr size_t kLargeBytes = 256 * 1024;
  static bool IsLarge(size_t capacity) { return capacity * sizeof(T) >= kLargeBytes; }
  static void Release(T *data, size_t capacity) {
    if (!data)
      return;
      // The capacity tells which storage holds the array; GCC cannot follow that.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-dealloc"
#endif
    if (IsLarge(capacity))
      std::free(static_cast<void *>(data));
    else
      ::operator delete(static_cast<void *>(data));
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
  }
  /// The capacity that growing to hold `needed` entries gives.
  size_t GrownCapacity(size_t needed) const {
    size_t capacity = myCapacity < 8 ? 8 : myCapacity * 2;
    while (capacity < needed)
      capacity *= 2;
    return capacity;
  }
  void Grow(size_t needed) {
    Reallocate(GrownCapacity(needed));
  }
  void Reallocate(size_t capacity) {
    void *p = nullptr;
    if (IsLarge(capacity) && (IsLarge(myCapacity) || !myData)) {
      p = std::realloc(static_cast<void *>(myData), capacity * sizeof(T));
      if (!p)
        throw std::bad_alloc();
    } else {
      p = IsLarge(capacity) ? std::malloc(capacity * sizeof(T)) : ::operator new(capacity * sizeof(T));
      if (!p)
        throw std::bad_alloc();
      if (mySize > 0)
        std::memcpy(p, static_cast<const void *>(myData), mySize * sizeof(T));
      Release(myData, myCapacity);
    }
    myData = static_cast<T *>(p);
    myCapacity = capacity;
  }

  T *myData = nullptr;
  size_t mySize = 0;
  size_t myCapacity = 0;
};
