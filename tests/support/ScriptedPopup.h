#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/gui/PopUpPresenter.h"

namespace pf::testsupport {

// A pop-up presenter for tests: answers each pop-up from a script of child indexes (-1 closes the
// menu without a choice; nil too when the script is used up) and records the menus shown.
class ScriptedPopup : public PopUpPresenter {
public:
    // Makes one and installs it as the current presenter.
    static std::shared_ptr<ScriptedPopup> install();
    // Puts the toolkit's presenter back.
    static void uninstall();

    Ref<MenuItem> popUp(const MenuItem& menu) override;

    void answer(int childIndex) { script_.push_back(childIndex); }
    // Runs while a menu is open, before it answers (events the open menu would take).
    std::function<void()> whileOpen;

    // The menus shown so far, in order.
    const std::vector<const MenuItem*>& shown() const { return shown_; }

private:
    std::deque<int> script_;
    std::vector<const MenuItem*> shown_;
};

}  // namespace pf::testsupport
