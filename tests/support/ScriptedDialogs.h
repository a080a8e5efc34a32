#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "platform/core/DialogPresenter.h"

namespace pf::testsupport {

// A dialog presenter for tests: records every message box and dialog and answers dialogs from a
// script (Cancel when the script is used up).
class ScriptedDialogs : public DialogPresenter {
public:
    // Makes one and installs it as the current presenter.
    static std::shared_ptr<ScriptedDialogs> install();

    void msgBox(const String& text) override;
    DialogButton messageDialog(const MessageDialogSpec& spec) override;

    void answer(DialogButton button) { script_.push_back(button); }

    const std::vector<String>& messages() const { return messages_; }
    const std::vector<MessageDialogSpec>& dialogs() const { return dialogs_; }
    void clear();

private:
    std::deque<DialogButton> script_;
    std::vector<String> messages_;
    std::vector<MessageDialogSpec> dialogs_;
};

}  // namespace pf::testsupport
