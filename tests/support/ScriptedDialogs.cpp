/*
 * Records every message box and dialog spec, and answers dialogs in order from a queue of buttons
 * filled by answer().
 */
#include "tests/support/ScriptedDialogs.h"

namespace pf::testsupport {

std::shared_ptr<ScriptedDialogs> ScriptedDialogs::install() {
    auto dialogs = std::make_shared<ScriptedDialogs>();
    DialogPresenter::install(dialogs);
    return dialogs;
}

void ScriptedDialogs::msgBox(const String& text) {
    messages_.push_back(text);
}

DialogButton ScriptedDialogs::messageDialog(const MessageDialogSpec& spec) {
    dialogs_.push_back(spec);
    // The spec is recorded first, and an empty or used-up script answers Cancel.
    if (script_.empty()) return DialogButton::Cancel;
    const DialogButton b = script_.front();
    script_.pop_front();
    return b;
}

void ScriptedDialogs::clear() {
    script_.clear();
    messages_.clear();
    dialogs_.clear();
}

}  // namespace pf::testsupport
