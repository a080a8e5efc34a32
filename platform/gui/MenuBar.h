#pragma once

#include "platform/gui/MenuItem.h"

namespace pf {

// A menu bar: a menu item whose children are the menus. One instance may be shown by several
// windows at once; each shows the model as it stands.
class MenuBar : public MenuItem {
public:
    MenuBar() = default;
};

}  // namespace pf
