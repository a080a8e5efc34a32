/*
 * Holds the children in insertion order: Append rejects nil with NilObjectException, Item
 * bounds-checks the index, and PopUp hands the item to the current presenter.
 */
#include "platform/gui/MenuItem.h"

#include "platform/core/Exception.h"
#include "platform/gui/PopUpPresenter.h"

namespace pf {

void MenuItem::Append(const Ref<MenuItem>& item) {
    if (!item) throw NilObjectException();
    children_.push_back(item);
}

Ref<MenuItem> MenuItem::Item(int32_t index) const {
    if (index < 0 || index >= Count()) throw OutOfBoundsException();
    return children_[static_cast<std::size_t>(index)];
}

Ref<MenuItem> MenuItem::Child(const String& name) const {
    for (const auto& c : children_) {
        if (c->Name == name) return c;
    }
    return nullptr;
}

Ref<MenuItem> MenuItem::FindItem(const String& name) const {
    for (const auto& c : children_) {
        if (c->Name == name) return c;
        // The search is pre-order: each child is tested before its own descendants, so a match in
        // an earlier branch beats a later direct child.
        if (Ref<MenuItem> found = c->FindItem(name)) return found;
    }
    return nullptr;
}

Ref<MenuItem> MenuItem::PopUp() const {
    return PopUpPresenter::current().popUp(*this);
}

}  // namespace pf
