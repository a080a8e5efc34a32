#pragma once

#include "platform/core/String.h"
#include "platform/gui/RectControl.h"

namespace pf {

// A radio button with a caption. Choosing one clears the other radio buttons of its window.
class RadioButton : public RectControl {
public:
    RadioButton();

    String Caption() const;
    void setCaption(const String& caption);

    bool Value() const;
    void setValue(bool chosen);
};

}  // namespace pf
