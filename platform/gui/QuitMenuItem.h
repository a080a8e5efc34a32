#pragma once

#include "platform/gui/MenuItem.h"

namespace pf {

// The platform layer's quit command: without a handler of its own, choosing it quits the
// application (which first closes the visible windows).
class QuitMenuItem : public MenuItem {
public:
    QuitMenuItem() = default;
    explicit QuitMenuItem(const String& text) : MenuItem(text) {}

    bool IsQuitItem() const override { return true; }
};

}  // namespace pf
