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

// The platform layer's Dictionary: keys in insertion order (Key(i) by 0-based position, enumeration
// in that order); assigning to a present key replaces its value in place and keeps the first
// spelling of the key; Remove closes the gap. Text keys ignore letter case.
template <class K, class V, class Hash, class Eq = std::equal_to<K>>
class OrderedMap {
public:
    std::size_t size() const { return entries_.size(); }
    int32_t Count() const { return static_cast<int32_t>(entries_.size()); }
    bool HasKey(const K& key) const { return position(key) != kNone; }

    // The value of a present key; KeyNotFoundException otherwise.
    const V& Value(const K& key) const {
        const std::size_t pos = position(key);
        if (pos == kNone) throw KeyNotFoundException();
        return entries_[pos].second;
    }
    // The value of a key, or `fallback` when absent.
    V Lookup(const K& key, const V& fallback) const {
        const std::size_t pos = position(key);
        return pos == kNone ? fallback : entries_[pos].second;
    }
    // Pointer to the value of a key, nullptr when absent.
    const V* find(const K& key) const {
        const std::size_t pos = position(key);
        return pos == kNone ? nullptr : &entries_[pos].second;
    }
    V* find(const K& key) {
        const std::size_t pos = position(key);
        return pos == kNone ? nullptr : &entries_[pos].second;
    }
    // Adds the key at the end, or replaces the value of a present key in place.
    void setValue(const K& key, V value) {
        const std::size_t pos = position(key);
        if (pos != kNone) {
            entries_[pos].second = std::move(value);
            return;
        }
        entries_.emplace_back(key, std::move(value));
        if (indexed_) {
            index_.emplace(key, entries_.size() - 1);
        } else if (entries_.size() > kLinearLimit) {
            buildIndex();
        }
    }
    // Removes a key; false when it was absent.
    bool Remove(const K& key) {
        const std::size_t pos = position(key);
        if (pos == kNone) return false;
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(pos));
        if (indexed_) {
            index_.erase(key);
            for (auto& [k, p] : index_)
                if (p > pos) --p;
        }
        return true;
    }
    void Clear() {
        entries_.clear();
        index_.clear();
        indexed_ = false;
    }
    // Room for `n` entries without growing.
    void reserve(std::size_t n) {
        entries_.reserve(n);
        if (n > kLinearLimit) index_.reserve(n);
    }
    // The key and value at a 0-based position; OutOfBoundsException outside 0..Count-1.
    const K& Key(int32_t i) const { return entries_.at(checked(i)).first; }
    const V& ValueAt(int32_t i) const { return entries_.at(checked(i)).second; }
    V& ValueAt(int32_t i) { return entries_.at(checked(i)).second; }

    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    // Small maps (most property-list nodes) are searched in order: cheaper than hashing. The hash
    // index is built once a map grows past this size.
    static constexpr std::size_t kLinearLimit = 8;
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    std::size_t position(const K& key) const {
        if (!indexed_) {
            const Eq eq;
            for (std::size_t i = 0; i < entries_.size(); ++i)
                if (eq(entries_[i].first, key)) return i;
            return kNone;
        }
        auto it = index_.find(key);
        return it == index_.end() ? kNone : it->second;
    }
    void buildIndex() {
        index_.clear();
        index_.reserve(entries_.size() * 2);
        for (std::size_t i = 0; i < entries_.size(); ++i)
            index_.emplace(entries_[i].first, i);
        indexed_ = true;
    }
    std::size_t checked(int32_t i) const {
        if (i < 0 || static_cast<std::size_t>(i) >= entries_.size()) throw OutOfBoundsException();
        return static_cast<std::size_t>(i);
    }
    std::vector<std::pair<K, V>> entries_;
    std::unordered_map<K, std::size_t, Hash, Eq> index_;
    bool indexed_ = false;
};

// Text keys to text values, keys ignoring case.
using StringDictionary = OrderedMap<String, String, StringHashNoCase, StringEqualNoCase>;
// Text keys to Booleans.
using StringBoolDictionary = OrderedMap<String, bool, StringHashNoCase, StringEqualNoCase>;
// The general Dictionary: Variant keys and values. Texts compare ignoring case; the number 1 and
// the text "1" are different keys.
using Dictionary = OrderedMap<Variant, Variant, VariantHash>;

}  // namespace pf
