#pragma once

#include "platform/core/DialogPresenter.h"

namespace pf {

// Modal message boxes and dialogs of the toolkit.
class QtDialogPresenter : public DialogPresenter {
public:
    void msgBox(const String& text) override;
    DialogButton messageDialog(const MessageDialogSpec& spec) override;
};

}  // namespace pf
