// Editing the node: appending to an array and removing entries.
#include <charconv>
#include <cmath>
#include <string>

#include "platform/core/Number.h"
#include "plist/plistDict.h"

namespace {

using pf::String;

// std::to_chars with no format writes the shortest text that reads back as the same double. That
// text has no terminating null, so the length comes from res.ptr, and 64 bytes leave room for any
// such text.
String shortestDoubleText(double value) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return String(buf, static_cast<std::size_t>(res.ptr - buf));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Appending to arrays

bool plistDict::CheckArray() {
    // The error is cleared first, so a call that succeeds leaves no earlier error standing.
    SetError(false, String());
    if (isArray) return true;
    SetError(true, name + " is not an array");
    return false;
}

// Sets indexOf to the number it picks, which callers read straight after an append to reach the
// new element. Example: count 3 with key "3" already taken gives "4". Child nodes without an entry
// of their own are checked only when hasStrayChildren_ is set.
String plistDict::nextElementKey() {
    // The entry count, or the next free number when that key is taken.
    int32_t n = count();
    String key = pf::Str(n);
    while (Exists(key) || (hasStrayChildren_ && childNamed(key)))
        key = pf::Str(++n);
    indexOf = n;
    return key;
}

void plistDict::appendScalar(const String& type, const String& text) {
    // When the node is not an array, nothing is stored and CheckArray leaves its error set.
    if (!CheckArray()) return;
    const String key = nextElementKey();
    types.setValue(key, type);
    values.setValue(key, text);
}

void plistDict::appendContainer(bool array) {
    if (!CheckArray()) return;
    const String key = nextElementKey();
    // A container gets a type entry and a child node under the new key, but no entry in values.
    types.setValue(key, array ? "array" : "dict");
    appendChildNode(key, array);
}

void plistDict::AppendInteger(int32_t value) {
    appendScalar("integer", pf::Str(value));
}
void plistDict::AppendDict() {
    appendContainer(false);
}
void plistDict::AppendArray() {
    appendContainer(true);
}
void plistDict::AppendBoolean(bool value) {
    appendScalar("boolean", value ? "true" : "false");
}
void plistDict::AppendDouble(double value) {
    // No number (infinity, NaN) is stored as SetDouble stores it, so that it reads back as 0.
    appendScalar("real", std::isfinite(value) ? shortestDoubleText(value) : realText(value));
}
void plistDict::AppendString(const String& value) {
    appendScalar("string", value);
}
void plistDict::AppendData(const String& value) {
    appendScalar("data", value);
}

void plistDict::AppendDate(const pf::Date& value) {
    // The year is written by pf::Str with no padding, and the other fields go through MakeTwo. The
    // fields are joined by "-", "T" and ":", with a closing "Z".
    appendScalar("date", pf::Str(static_cast<int32_t>(value.Year())) + "-" +
                             MakeTwo(value.Month()) + "-" + MakeTwo(value.Day()) + "T" +
                             MakeTwo(value.Hour()) + ":" + MakeTwo(value.Minute()) + ":" +
                             MakeTwo(value.Second()) + "Z");
}

// ---------------------------------------------------------------------------------------------
// Removing

void plistDict::Remove(const pf::Variant& key) {
    // A numeric key removes an array element and renumbers the rest; any other key removes that
    // entry by name.
    if (key.IsNumeric()) {
        removeIndex(key.IntegerValue());
    } else {
        removeKey(key.StringValue());
    }
}

void plistDict::detachChildren(const String& key) {
    auto& names = childrenNames.vector();
    auto& nodes = children.vector();
    // Walking from the end keeps the slots still to visit where they are after an erase. Every
    // child with the key is removed, duplicates included, and slot 0 is never examined. Each
    // removal marks the child lookups stale.
    for (std::size_t i = names.size(); i-- > 1;) {
        if (names[i] == key) {
            childIndexValid_ = false;
            elementSlotsValid_ = false;
            retire(std::move(nodes[i]));
            names.erase(names.begin() + static_cast<std::ptrdiff_t>(i));
            nodes.erase(nodes.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void plistDict::removeKey(const String& key) {
    if (!Exists(key)) return;
    values.Remove(key);
    types.Remove(key);
    detachChildren(key);
}

void plistDict::removeIndex(int32_t n) {
    if (!CheckArray()) return;
    const int32_t oldCount = count();
    // Valid indexes run from 0 to count minus one: with three elements, 0 to 2.
    if (n < 0 || n > oldCount - 1) {
        SetError(true, "Subscript out of range");
        return;
    }
    detachChildren(pf::Str(n));
    // Each later element takes the number before its own, in place, so the order stays; its search
    // flag goes with it.
    auto renumbered = [n, oldCount](const String& key, String& to) {
        int32_t j = 0;
        if (!elementNumber(key, j) || j < n || j > oldCount - 1) {
            to = key;
            return true;
        }
        if (j == n) return false;
        to = pf::Str(j - 1);
        return true;
    };
    String to;
    // Rebuilt into fresh dictionaries, so a renumbered key never lands on an old key not yet
    // renumbered, as "2" onto "1" would in place.
    pf::StringDictionary newTypes;
    pf::StringDictionary newValues;
    pf::StringBoolDictionary newSearched;
    for (const auto& [key, type] : types)
        if (renumbered(key, to)) newTypes.setValue(to, type);
    for (const auto& [key, value] : values)
        if (renumbered(key, to)) newValues.setValue(to, value);
    for (const auto& [key, flag] : searched)
        if (renumbered(key, to)) newSearched.setValue(to, flag);
    types = std::move(newTypes);
    values = std::move(newValues);
    searched = std::move(newSearched);
    auto& names = childrenNames.vector();
    auto& nodes = children.vector();
    // Child slots from 1 on are renamed in place, and the node's own name changes with its slot's.
    // The lookups are marked stale only when a name changes.
    for (std::size_t i = 1; i < names.size(); ++i) {
        if (renumbered(names[i], to) && !to.equalsExact(names[i])) {
            childIndexValid_ = false;
            elementSlotsValid_ = false;
            names[i] = to;
            if (nodes[i]) nodes[i]->name = to;
        }
    }
}

void plistDict::removeMoved(const String& key) {
    int32_t n = 0;
    // In an array a numeric key goes through removeIndex, so no gap is left.
    if (isArray && elementNumber(key, n)) {
        removeIndex(n);
    } else {
        removeKey(key);
    }
}
