#pragma once

#include "platform/core/Event.h"
#include "platform/core/String.h"
#include "platform/gui/RectControl.h"

namespace pf {

// A push button with a caption; a click raises Action.
class BevelButton : public RectControl {
public:
    BevelButton();

    String Caption() const;
    void setCaption(const String& caption);

    Event<void()> Action;

protected:
    virtual void Event_Action() { Action.raise(); }
};

}  // namespace pf
