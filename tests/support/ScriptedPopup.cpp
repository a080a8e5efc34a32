/*
 * Answers each pop-up with the child at the next scripted index and records every menu shown.
 */
#include "tests/support/ScriptedPopup.h"

#include "platform/gui/MenuItem.h"

namespace pf::testsupport {

std::shared_ptr<ScriptedPopup> ScriptedPopup::install() {
    auto popup = std::make_shared<ScriptedPopup>();
    PopUpPresenter::install(popup);
    return popup;
}

void ScriptedPopup::uninstall() {
    PopUpPresenter::install(nullptr);
}

Ref<MenuItem> ScriptedPopup::popUp(const MenuItem& menu) {
    shown_.push_back(&menu);
    // whileOpen runs before the script is read, even when the script is empty.
    if (whileOpen) whileOpen();
    if (script_.empty()) return nullptr;
    const int index = script_.front();
    script_.pop_front();
    // An out-of-range index such as -1 still uses up its script entry and returns null.
    if (index < 0 || index >= menu.Count()) return nullptr;
    return menu.Item(index);
}

}  // namespace pf::testsupport
