#pragma once

#include "platform/core/String.h"
#include "platform/gui/RectControl.h"

namespace pf {

// An editable text of one or more lines.
class EditField : public RectControl {
public:
    EditField();

    String Text() const;
    void setText(const String& text);
};

}  // namespace pf
