#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/String.h"
#include "platform/core/Variant.h"

namespace pf {

// One entry of a menu tree: a menu (an item with children), a command or a separator (Text "-").
// Items are found by Name. KeyboardShortcut is written as the platform layer writes it ("Cmd+Q";
// the command key is Ctrl here); empty when the item has none. The model holds no toolkit object: a
// window shows it (Window::setMenuBar) and reads Text, Enabled and the children each time it shows
// a menu.
class MenuItem : public Object {
public:
    MenuItem() = default;
    explicit MenuItem(const String& text) : Text(text) {}

    String Name;
    String Text;
    String KeyboardShortcut;
    Variant Tag;
    // Enabled by the enabling pass before a menu is shown (else only by the window's handler).
    bool AutoEnable = true;
    bool Enabled = true;

    void Append(const Ref<MenuItem>& item);
    int32_t Count() const { return static_cast<int32_t>(children_.size()); }
    // The child at a 0-based position; OutOfBoundsException outside 0..Count-1.
    Ref<MenuItem> Item(int32_t index) const;
    // The first direct child of that name (letter case ignored); nil when there is none.
    Ref<MenuItem> Child(const String& name) const;
    // The first item of that name anywhere below this one, depth first; nil when there is none.
    Ref<MenuItem> FindItem(const String& name) const;

    bool IsSeparator() const { return Text.equalsExact("-"); }
    // Shows the children as a pop-up menu at the pointer; returns once it has closed, with the
    // chosen item or nil. The pop-up presenter in use shows it (PopUpPresenter).
    Ref<MenuItem> PopUp() const;
    // The platform layer's quit item: without a handler, choosing it quits the application.
    virtual bool IsQuitItem() const { return false; }

private:
    std::vector<Ref<MenuItem>> children_;
};

}  // namespace pf
