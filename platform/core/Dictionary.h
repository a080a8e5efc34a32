#pragma once

#include <cstddef>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Exception.h"
#include "platform/core/String.h"
#include "platform/core/Variant.h"

namespace pf {

struct VariantHash {
    std::size_t operator()(const Variant& v) const { return v.hash(); }
};

// The framework's Dictionary: keys in insertion order (Key(i) by 0-based position, enumeration in
// that order); assigning to a present key replaces its value in place and keeps the first spelling
// of the key; Remove closes the gap. Text keys ignore letter case.
template <class K, class V, class Hash, class Eq = std::equal_to<K>>
class OrderedMap {
public:
    std::size_t size() const { return entries_.size(); }
    int32_t Count() const { return static_cast<int32_t>(entries_.size()); }
    bool HasKey(const K& key) const { return index_.find(key) != index_.end(); }

    // The value of a present key; KeyNotFoundException otherwise.
    const V& Value(const K& key) const {
        auto it = index_.find(key);
        if (it == index_.end()) throw KeyNotFoundException();
        return entries_[it->second].second;
    }
    // The value of a key, or `fallback` when absent.
    V Lookup(const K& key, const V& fallback) const {
        auto it = index_.find(key);
        return it == index_.end() ? fallback : entries_[it->second].second;
    }
    // Pointer to the value of a key, nullptr when absent.
    const V* find(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    V* find(const K& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    // Adds the key at the end, or replaces the value of a present key in place.
    void setValue(const K& key, V value) {
        auto it = index_.find(key);
        if (it != index_.end()) {
            entries_[it->second].second = std::move(value);
            return;
        }
        index_.emplace(key, entries_.size());
        entries_.emplace_back(key, std::move(value));
    }
    // Removes a key; false when it was absent.
    bool Remove(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        const std::size_t pos = it->second;
        index_.erase(it);
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(pos));
        for (auto& [k, p] : index_)
            if (p > pos) --p;
        return true;
    }
    void Clear() {
        entries_.clear();
        index_.clear();
    }
    // Room for `n` entries without growing.
    void reserve(std::size_t n) {
        entries_.reserve(n);
        index_.reserve(n);
    }
    // The key and value at a 0-based position; OutOfBoundsException outside 0..Count-1.
    const K& Key(int32_t i) const { return entries_.at(checked(i)).first; }
    const V& ValueAt(int32_t i) const { return entries_.at(checked(i)).second; }
    V& ValueAt(int32_t i) { return entries_.at(checked(i)).second; }

    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::size_t checked(int32_t i) const {
        if (i < 0 || static_cast<std::size_t>(i) >= entries_.size()) throw OutOfBoundsException();
        return static_cast<std::size_t>(i);
    }
    std::vector<std::pair<K, V>> entries_;
    std::unordered_map<K, std::size_t, Hash, Eq> index_;
};

// Text keys to text values, keys ignoring case.
using StringDictionary = OrderedMap<String, String, StringHashNoCase, StringEqualNoCase>;
// Text keys to Booleans.
using StringBoolDictionary = OrderedMap<String, bool, StringHashNoCase, StringEqualNoCase>;
// The general Dictionary: Variant keys and values. Texts compare ignoring case; the number 1 and
// the text "1" are different keys.
using Dictionary = OrderedMap<Variant, Variant, VariantHash>;

}  // namespace pf
