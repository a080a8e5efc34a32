#pragma once

#include "platform/core/Color.h"
#include "platform/core/Event.h"
#include "platform/core/String.h"
#include "platform/gui/RectControl.h"

namespace pf {

// A one-line text field. TextChange is raised whenever its text changes (typed or set), SelChange
// whenever the selection or the caret moves.
class TextField : public RectControl {
public:
    TextField();

    String Text() const;
    void setText(const String& text);

    // Shows bullets instead of the characters.
    bool Password() const;
    void setPassword(bool v);

    // Whether the field draws its frame.
    bool Border() const;
    void setBorder(bool v);
    // The colours of the text and of the field's background.
    void setTextColor(Color c);
    void setBackColor(Color c);
    // Pixel size of the text; 0 is the default size.
    int TextSize() const { return textSize_; }
    void setTextSize(int pixels);

    Event<void()> TextChange;
    Event<void()> SelChange;

protected:
    virtual void Event_TextChange() { TextChange.raise(); }
    virtual void Event_SelChange() { SelChange.raise(); }

private:
    int textSize_ = 0;
};

}  // namespace pf
