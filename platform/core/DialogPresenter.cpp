/*
 * Routes modal messages to the installed presenter, or to a stderr presenter that answers every
 * dialog with Cancel when none is installed. install replaces a shared slot that current reads on
 * each call, so a new presenter serves the next message.
 */
#include "platform/core/DialogPresenter.h"

#include <cstdio>

namespace pf {

namespace {

// Without a toolkit: messages go to stderr, dialogs answer Cancel.
class StderrPresenter : public DialogPresenter {
public:
    void msgBox(const String& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
    DialogButton messageDialog(const MessageDialogSpec& spec) override {
        std::fprintf(stderr, "%s\n%s\n%s\n", spec.title.c_str(), spec.message.c_str(),
                     spec.explanation.c_str());
        return DialogButton::Cancel;
    }
};

// A function-local static, so the slot is initialized on first use whatever the order of static
// initialization.
std::shared_ptr<DialogPresenter>& installed() {
    static std::shared_ptr<DialogPresenter> p;
    return p;
}

}  // namespace

void DialogPresenter::install(std::shared_ptr<DialogPresenter> presenter) {
    // An empty pointer makes current fall back to unattended.
    installed() = std::move(presenter);
}

DialogPresenter& DialogPresenter::unattended() {
    static StderrPresenter presenter;
    return presenter;
}

DialogPresenter& DialogPresenter::current() {
    if (auto& p = installed()) return *p;
    return unattended();
}

}  // namespace pf
