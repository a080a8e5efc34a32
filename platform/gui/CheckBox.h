#pragma once

#include "platform/core/Event.h"
#include "platform/core/String.h"
#include "platform/gui/RectControl.h"

namespace pf {

// A check box with a caption. A click toggles it and raises Action.
class CheckBox : public RectControl {
public:
    CheckBox();

    String Caption() const;
    void setCaption(const String& caption);

    bool Value() const;
    // Sets the state; a change raises Action, as a click does.
    void setValue(bool checked);
    // Sets the state without raising Action.
    void setValueSilently(bool checked);

    Event<void()> Action;

protected:
    virtual void Event_Action() { Action.raise(); }
};

}  // namespace pf
