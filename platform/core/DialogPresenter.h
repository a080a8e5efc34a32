#pragma once

#include <memory>

#include "platform/core/String.h"

namespace pf {

// What a modal message dialog shows, and which button ended it.
struct MessageDialogSpec {
    String title;
    String message;
    String explanation;
    String actionCaption = "OK";
    bool cancelVisible = false;
    String cancelCaption;  // empty: the platform's own caption
    bool cautionIcon = false;
};
enum class DialogButton { Action, Cancel };

// Shows modal message boxes and dialogs. The application installs the toolkit's presenter; tests
// install a scripted one. Without one, messages go to stderr and dialogs answer Cancel.
class DialogPresenter {
public:
    virtual ~DialogPresenter() = default;
    virtual void msgBox(const String& text) = 0;
    virtual DialogButton messageDialog(const MessageDialogSpec& spec) = 0;

    static void install(std::shared_ptr<DialogPresenter> presenter);
    static DialogPresenter& current();
    // The presenter for when nobody waits at the screen: messages go to stderr, dialogs answer
    // Cancel.
    static DialogPresenter& unattended();
};

// The platform layer's MsgBox: a modal box with the text and an OK button.
inline void MsgBox(const String& text) {
    DialogPresenter::current().msgBox(text);
}

}  // namespace pf
