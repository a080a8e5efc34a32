/*
 * A growable array over std::vector with checked 0-based access, plus a routine that sorts one
 * array and reorders others alongside it. Every indexed read, Remove and Pop checks its index and
 * raises OutOfBoundsException instead of touching memory outside the vector. SortWith computes one
 * permutation from the keys and applies it to every array, so arrays that hold matching rows stay
 * matched.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <utility>
#include <vector>

#include "platform/core/Exception.h"

namespace pf {

// The platform layer's growable array: 0-based, checked access (OutOfBoundsException), LastIndex -1
// when empty.
template <class T>
class Array {
public:
    Array() = default;
    Array(std::initializer_list<T> init) : v_(init) {}
    explicit Array(std::vector<T> v) : v_(std::move(v)) {}

    int32_t Count() const { return static_cast<int32_t>(v_.size()); }
    int32_t LastIndex() const { return static_cast<int32_t>(v_.size()) - 1; }
    bool isEmpty() const { return v_.empty(); }

    T& operator()(int32_t i) { return v_[checked(i)]; }
    const T& operator()(int32_t i) const { return v_[checked(i)]; }
    T& at(int32_t i) { return v_[checked(i)]; }
    const T& at(int32_t i) const { return v_[checked(i)]; }

    void Append(T value) { v_.push_back(std::move(value)); }
    void Insert(int32_t i, T value) {
        // Insert accepts i equal to Count, which appends, so its check is one wider than the one
        // in checked.
        if (i < 0 || static_cast<std::size_t>(i) > v_.size()) throw OutOfBoundsException();
        v_.insert(v_.begin() + i, std::move(value));
    }
    void Remove(int32_t i) { v_.erase(v_.begin() + static_cast<std::ptrdiff_t>(checked(i))); }
    T Pop() {
        if (v_.empty()) throw OutOfBoundsException();
        T last = std::move(v_.back());
        v_.pop_back();
        return last;
    }
    void Clear() { v_.clear(); }
    // Resize so that the last index is `lastIndex` (-1 empties the array).
    void ResizeTo(int32_t lastIndex) {
        // Negative sizes clamp to zero, so ResizeTo(-5) empties the array just as -1 does; growing
        // fills with default-constructed elements.
        v_.resize(static_cast<std::size_t>(std::max(lastIndex + 1, 0)));
    }
    // Position of the first element equal to `value`, -1 when absent.
    int32_t IndexOf(const T& value) const {
        // Linear search with operator==; the first match wins when values repeat.
        auto it = std::find(v_.begin(), v_.end(), value);
        return it == v_.end() ? -1 : static_cast<int32_t>(it - v_.begin());
    }

    std::vector<T>& vector() { return v_; }
    const std::vector<T>& vector() const { return v_; }
    auto begin() { return v_.begin(); }
    auto end() { return v_.end(); }
    auto begin() const { return v_.begin(); }
    auto end() const { return v_.end(); }

private:
    std::size_t checked(int32_t i) const {
        if (i < 0 || static_cast<std::size_t>(i) >= v_.size()) throw OutOfBoundsException();
        return static_cast<std::size_t>(i);
    }
    std::vector<T> v_;
};

// Sorts `keys` ascending (stable) and reorders every array of `others` alongside it (the
// platform layer's SortWith). Arrays of another length than `keys` raise OutOfBoundsException.
template <class K, class... Others>
void SortWith(Array<K>& keys, Array<Others>&... others) {
    const std::size_t n = keys.vector().size();
    // All lengths are checked before anything moves, so a mismatch leaves every array untouched.
    if (((others.vector().size() != n) || ...)) throw OutOfBoundsException();
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t{0});
    // The sort permutes indices, not elements; the keys are read in their unsorted positions.
    // Equal keys keep their original relative order.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return keys.vector()[a] < keys.vector()[b];
    });
    // Elements are moved into a new vector in permutation order. For keys {3,1,2}, order is
    // {1,2,0}, so {a,b,c} becomes {b,c,a}.
    auto apply = [&](auto& arr) {
        auto& v = arr.vector();
        std::remove_reference_t<decltype(v)> sorted;
        sorted.reserve(n);
        for (std::size_t i : order)
            sorted.push_back(std::move(v[i]));
        v = std::move(sorted);
    };
    apply(keys);
    (apply(others), ...);
}

}  // namespace pf
