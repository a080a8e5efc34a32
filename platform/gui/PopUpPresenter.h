#pragma once

#include <memory>

#include "platform/core/Ref.h"

namespace pf {

class MenuItem;

// Shows the children of a menu as a pop-up menu at the pointer. The toolkit's presenter is used
// unless another is installed; tests install a scripted one.
class PopUpPresenter {
public:
    virtual ~PopUpPresenter() = default;
    // Returns once the menu has closed: the chosen item (at any depth below `menu`) or nil.
    virtual Ref<MenuItem> popUp(const MenuItem& menu) = 0;

    // Nil puts the toolkit's presenter back.
    static void install(std::shared_ptr<PopUpPresenter> presenter);
    static PopUpPresenter& current();
};

}  // namespace pf
