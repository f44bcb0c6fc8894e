// A growable array of plain values or pointers: count elements in use out of max
// slots of storage. The array owns its storage, not what pointer elements point to.
#pragma once

#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <type_traits>
#include <utility>

#include "platform/Log.h"

template <class T>
class cppArray {
public:
    uint32_t count = 0;  // elements in use
    uint32_t max = 0;    // capacity
    T* arr = nullptr;    // storage of max elements

    explicit cppArray(uint32_t capacity = 0) { arr = allocate(capacity, max); }
    cppArray(const cppArray& o) { *this = o; }
    cppArray(cppArray&& o) noexcept : count(o.count), max(o.max), arr(o.arr) {
        o.count = o.max = 0;
        o.arr = nullptr;
    }
    ~cppArray() {
        destroyElements();
        ::operator delete(arr);
    }

    cppArray& operator=(const cppArray& o) {
        if (this == &o) return *this;
        destroyElements();
        ::operator delete(arr);
        arr = allocate(o.max, max);
        for (uint32_t i = 0; i < o.count; ++i) append(o.arr[i]);
        return *this;
    }
    cppArray& operator=(cppArray&& o) noexcept {
        if (this == &o) return *this;
        destroyElements();
        ::operator delete(arr);
        count = o.count;
        max = o.max;
        arr = o.arr;
        o.count = o.max = 0;
        o.arr = nullptr;
        return *this;
    }

    // Stores the value at the end, doubling the capacity when full. Answers false
    // (and keeps the array as it was) when the storage cannot grow.
    bool append(const T& value) {
        if (count == max) {
            // The value may be one of the elements: copy it before the storage moves.
            T copy(value);
            if (!grow()) return false;
            new (arr + count) T(std::move(copy));
            ++count;
            return true;
        }
        new (arr + count) T(value);
        ++count;
        return true;
    }

    // Overwrites the first element equal to value with the last one (order not kept).
    bool removeUnordered(const T& value) {
        long i = indexOf(value);
        if (i < 0) return false;
        if (static_cast<uint32_t>(i) != count - 1) arr[i] = std::move(arr[count - 1]);
        arr[count - 1].~T();
        --count;
        return true;
    }

    // Removes the first element equal to value, moving the later ones down.
    bool removeOrdered(const T& value) {
        long i = indexOf(value);
        if (i < 0) return false;
        removeAt(static_cast<uint32_t>(i));
        return true;
    }

    // Removes element i (below count), moving the later ones down.
    void removeAt(uint32_t i) {
        for (uint32_t j = i; j + 1 < count; ++j) arr[j] = std::move(arr[j + 1]);
        arr[count - 1].~T();
        --count;
    }

    // count = 0; the storage stays.
    void clear() {
        destroyElements();
        count = 0;
    }

    long indexOf(const T& value) const {
        for (uint32_t i = 0; i < count; ++i)
            if (arr[i] == value) return static_cast<long>(i);
        return -1;
    }
    bool contains(const T& value) const { return indexOf(value) >= 0; }

    T& operator[](uint32_t i) { return arr[i]; }
    const T& operator[](uint32_t i) const { return arr[i]; }
    T* begin() { return arr; }
    T* end() { return arr + count; }
    const T* begin() const { return arr; }
    const T* end() const { return arr + count; }

private:
    // Storage for n elements; a size that does not fit the byte count gives no storage.
    static T* allocate(uint32_t n, uint32_t& capacity) {
        capacity = 0;
        if (n == 0) return nullptr;
        if (n > std::numeric_limits<uint32_t>::max() / sizeof(T)) {
            QKLog("cppArray: capacity %u is too large", n);
            return nullptr;
        }
        void* p = ::operator new(size_t(n) * sizeof(T), std::nothrow);
        if (!p) {
            QKLog("cppArray: no memory for %u elements", n);
            return nullptr;
        }
        capacity = n;
        return static_cast<T*>(p);
    }

    bool grow() {
        uint64_t want = max ? uint64_t(max) * 2 : 1;
        while (want < uint64_t(count) + 1) want *= 2;
        if (want > std::numeric_limits<uint32_t>::max()) {
            QKLog("cppArray: cannot grow beyond %u elements", max);
            return false;
        }
        uint32_t newMax = 0;
        T* storage = allocate(static_cast<uint32_t>(want), newMax);
        if (!storage) return false;
        for (uint32_t i = 0; i < count; ++i) {
            new (storage + i) T(std::move(arr[i]));
            arr[i].~T();
        }
        ::operator delete(arr);
        arr = storage;
        max = newMax;
        return true;
    }

    void destroyElements() {
        if constexpr (!std::is_trivially_destructible_v<T>) {
            for (uint32_t i = count; i > 0; --i) arr[i - 1].~T();
        }
        count = 0;
    }
};
