// The node: creation and ownership of its children, navigation and lookups, the error record,
// and the helpers the other files of the class share.
#include "plist/plistDict.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "platform/core/DialogPresenter.h"
#include "platform/core/Number.h"
#include "plist/QRV_Utils.h"
#include "plist/plist.h"

using pf::String;

bool plistDict::isContainerType(std::string_view type) {
    return pf::equalsAsciiNoCase(type, "dict") || pf::equalsAsciiNoCase(type, "array");
}

// A value that is not finite, or whose text comes out as "-0.0" (minus zero), is written as "0.0",
// so the file never holds "nan", "inf" or a signed zero.
String plistDict::realText(double value) {
    if (!std::isfinite(value)) return "0.0";
    String text = pf::Format(value, "-0.0");
    if (text.equalsExact("-0.0")) return "0.0";
    return text;
}

// Worked cases: "0" gives 0 and "12" gives 12. "07" fails on the leading zero. "+3" and "3a" fail
// because from_chars stops early or parses nothing. "-1" parses but fails the n >= 0 test. A
// number beyond Int32 fails through ec.
bool plistDict::elementNumber(const String& key, int32_t& n) {
    const std::string_view s = key.view();
    if (s.empty() || (s.size() > 1 && s[0] == '0')) return false;
    const auto res = std::from_chars(s.data(), s.data() + s.size(), n);
    return res.ec == std::errc() && res.ptr == s.data() + s.size() && n >= 0;
}

// ---------------------------------------------------------------------------------------------
// Creation, ownership

plistDict::plistDict() {
    // Position 0 is a placeholder, so children and childrenNames are both 1-based and stay the
    // same length.
    children.Append(nullptr);
    childrenNames.Append(String());
}

// Children are taken down one by one, so that a deep tree cannot exhaust the stack.
plistDict::~plistDict() {
    // Each node popped here has its children and retired nodes moved out first. Its own destructor
    // then finds only empty slots and recurses no further.
    std::vector<std::unique_ptr<plistDict>> pending;
    auto takeAll = [&pending](plistDict& node) {
        for (auto& c : node.children.vector())
            if (c) pending.push_back(std::move(c));
        for (auto& r : node.retired_)
            if (r) pending.push_back(std::move(r));
    };
    takeAll(*this);
    while (!pending.empty()) {
        std::unique_ptr<plistDict> node = std::move(pending.back());
        pending.pop_back();
        takeAll(*node);
    }
}

// indexOf starts at -1 here, not at the field's default of 0: no element has been added yet.
void plistDict::constructor() {
    values.Clear();
    types.Clear();
    searched.Clear();
    indexOf = -1;
}

// A top node held by a shared_ptr (a tree without a document) is its own anchor. Otherwise the
// document's anchor is used. With neither, the result is empty and the Refs handed out own
// nothing.
std::shared_ptr<const void> plistDict::anchor() const {
    if (auto own = top_->weak_from_this().lock()) return own;
    if (rootClass) return rootClass->anchor();
    return nullptr;
}

pf::Ref<plistDict> plistDict::refTo(plistDict* node) const {
    if (!node) return nullptr;
    // Aliasing constructor: the Ref counts on the anchor but points at the node, so keeping any
    // node keeps the whole tree alive.
    return pf::Ref<plistDict>(std::shared_ptr<plistDict>(anchor(), node));
}

void plistDict::retire(std::unique_ptr<plistDict> node) {
    if (!node) return;
    node->parent = nullptr;
    // A retired node goes to the document only when the top node is not itself shared-owned. A
    // free-standing tree keeps its retired nodes on its top node.
    if (rootClass && top_->weak_from_this().expired()) {
        rootClass->retire(std::move(node));
    } else {
        top_->retired_.push_back(std::move(node));
    }
}

// The child inherits the document and the top node, so its Refs and retired nodes go to the same
// anchor.
plistDict* plistDict::appendChildNode(const String& key, bool array) {
    auto node = std::make_unique<plistDict>();
    node->constructor();
    node->name = key;
    node->isArray = array;
    node->parent = this;
    node->rootClass = rootClass;
    node->top_ = top_;
    plistDict* raw = node.get();
    childrenNames.Append(key);
    children.Append(std::move(node));
    // emplace leaves an existing key alone, so the first child of a name wins, as it does when the
    // index is rebuilt.
    if (childIndexValid_) childIndex_.emplace(key, static_cast<std::size_t>(children.LastIndex()));
    elementSlotsValid_ = false;
    return raw;
}

plistDict* plistDict::childNamed(const String& key) const {
    const auto& names = childrenNames.vector();
    // A few children are cheaper to compare in order than to hash.
    constexpr std::size_t kScanLimit = 9;
    // The count includes placeholder 0, so a node with at most 8 children is scanned without
    // building the index.
    if (names.size() <= kScanLimit) {
        for (std::size_t i = 1; i < names.size(); ++i)
            if (names[i] == key) return children.vector()[i].get();
        return nullptr;
    }
    if (!childIndexValid_) {
        childIndex_.clear();
        childIndex_.reserve(names.size());
        for (std::size_t i = 1; i < names.size(); ++i)
            childIndex_.emplace(names[i], i);  // the first child of a name wins
        childIndexValid_ = true;
    }
    auto it = childIndex_.find(key);
    return it == childIndex_.end() ? nullptr : children.vector()[it->second].get();
}

// ---------------------------------------------------------------------------------------------
// Navigation

pf::Ref<plistDict> plistDict::child(const String& key) {
    // When the key holds a scalar, AddChild records an error and creates nothing, so the second
    // lookup fails too.
    if (plistDict* found = childNamed(key)) return refTo(found);
    AddChild(key);
    if (plistDict* found = childNamed(key)) return refTo(found);
    // The key holds a scalar: an empty node that belongs to no tree.
    auto detached = pf::make<plistDict>();
    detached->constructor();
    detached->name = key;
    return detached;
}

pf::Ref<plistDict> plistDict::index(int32_t n) {
    const std::string key = std::to_string(n);
    const auto& names = childrenNames.vector();
    // The elements of an array of containers sit in order: try element n's own place first.
    if (n >= 0 && static_cast<std::size_t>(n) + 1 < names.size() &&
        names[static_cast<std::size_t>(n) + 1].str() == key)
        return refTo(children.vector()[static_cast<std::size_t>(n) + 1].get());
    // Else by the element's number, or by name: with scalars among the elements, a scan per
    // element made a walk of the list quadratic.
    if (isArray && n >= 0) {
        const std::vector<int32_t>& slots = elementSlots();
        if (static_cast<std::size_t>(n) < slots.size()) {
            const int32_t slot = slots[static_cast<std::size_t>(n)];
            // A slot of 0 means element n is a scalar, which has no node.
            return slot > 0 ? refTo(children.vector()[static_cast<std::size_t>(slot)].get())
                            : nullptr;
        }
    }
    plistDict* found = childNamed(String(key));
    return found ? refTo(found) : nullptr;
}

const std::vector<int32_t>& plistDict::elementSlots() const {
    if (elementSlotsValid_) return elementSlots_;
    // Numbers beyond the node's entries are left to the lookup by name.
    const auto& names = childrenNames.vector();
    // Example: an array with entries "0" (string), "1" (dict) and "2" (dict) has children named
    // "1" and "2" at positions 1 and 2. The slots become [0, 1, 2].
    elementSlots_.assign(static_cast<std::size_t>(std::max<int32_t>(types.Count(), 0)), 0);
    for (std::size_t i = 1; i < names.size(); ++i) {
        int32_t n = 0;
        if (elementNumber(names[i], n) && static_cast<std::size_t>(n) < elementSlots_.size() &&
            elementSlots_[static_cast<std::size_t>(n)] == 0)
            elementSlots_[static_cast<std::size_t>(n)] = static_cast<int32_t>(i);  // first wins
    }
    elementSlotsValid_ = true;
    return elementSlots_;
}

String plistDict::GetValue(const String& key, const String& defaultValue) {
    // Reading a missing key stores it as a "string" entry holding the default, so the read adds an
    // entry that the writer will save.
    if (!Exists(key)) {
        SetError(false, String());
        values.setValue(key, defaultValue);
        types.setValue(key, "string");
        searched.setValue(key, false);
    }
    SetError(false, String());
    const String* value = values.find(key);
    if (!value) {
        SetError(true, "Key " + key + " does not exist");
        return String();
    }
    const String result = *value;
    // When TypeOK rejects the key, the result is empty text, not the stored value.
    if (!TypeOK(key)) return String();
    return result;
}

String plistDict::GetType(const String& key) {
    return types.Lookup(key, String());
}

void plistDict::AddChild(const String& childName) {
    SetError(false, String());
    // types holds every entry, scalars included, so a scalar already under the name also blocks
    // the new dict.
    if (types.HasKey(childName)) {
        SetError(true, "Child exists: " + childName + " already exists");
        return;
    }
    types.setValue(childName, "dict");
    appendChildNode(childName, false);
    searched.setValue(childName, false);
}

bool plistDict::AddArray(const String& arrayName) {
    SetError(false, String());
    if (types.HasKey(arrayName)) {
        SetError(true, "Array exists: " + arrayName + " already exists");
        return false;
    }
    types.setValue(arrayName, "array");
    appendChildNode(arrayName, true);
    searched.setValue(arrayName, false);
    return true;
}

int32_t plistDict::count() {
    return types.Count();
}

void plistDict::MoveNext() {
    ++currentIndex;
    // Example: with count 3 and currentIndex 2, the step gives 3, which is greater than 2. The
    // cursor wraps to 0 with eof set.
    if (currentIndex > count() - 1) {
        currentIndex = 0;
        eof = true;
    }
}

void plistDict::MoveFirst() {
    currentIndex = 0;
    eof = false;
}

void plistDict::MoveLast() {
    // On an empty node this gives -1; CurrentKey then sets eof and resets the cursor to 0.
    currentIndex = count() - 1;
}

String plistDict::CurrentKey() {
    if (currentIndex < 0 || currentIndex > count() - 1) {
        eof = true;
        currentIndex = 0;
        return String();
    }
    return types.Key(currentIndex);
}

bool plistDict::Exists(const String& key) {
    return types.HasKey(key);
}

pf::Ref<plistDict> plistDict::childIfAny(const String& key) const {
    const String* type = types.find(key);
    // A container type whose child node is missing yields nil, because refTo(nullptr) returns nil.
    if (!type || !isContainerType(type->view())) return nullptr;
    return refTo(childNamed(key));
}

const String* plistDict::scalarIfAny(const String& key, const String** type) const {
    const String* t = types.find(key);
    if (!t || isContainerType(t->view())) return nullptr;
    if (type) *type = t;
    return values.find(key);
}

String plistDict::textIfAny(const String& key) const {
    const String* value = scalarIfAny(key);
    return value ? QRV_Utils::HTMLEntitiesDecode(*value) : String();
}

int32_t plistDict::integerIfAny(const String& key) const {
    const String* type = nullptr;
    const String* value = scalarIfAny(key, &type);
    if (!value) return 0;
    // A date has no whole-number form here, so it reads as -1. Other texts go through Val, then
    // are saturated to Int32.
    if (*type == "date") return -1;
    return pf::toInt32(pf::Val(*value));
}

// ---------------------------------------------------------------------------------------------
// Errors

void plistDict::SetError(bool isError, const String& message) {
    // A node without a document records nothing: its errors are silently dropped.
    if (!rootClass) return;
    rootClass->error = isError;
    rootClass->errorMessage = message;
    // In debug mode, each recorded error also interrupts with a message box, which blocks until
    // dismissed.
    if (isError && rootClass->debug) pf::MsgBox(message);
}
