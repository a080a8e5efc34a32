#pragma once

#include "platform/core/String.h"
#include "platform/gui/RectControl.h"

namespace pf {

// A label showing plain text.
class StaticText : public RectControl {
public:
    enum class Align { Left, Center, Right };

    StaticText();

    String Text() const;
    void setText(const String& text);

    Align TextAlign() const { return align_; }
    void setTextAlign(Align align);
    // Whether long text wraps onto further lines.
    bool Multiline() const { return multiline_; }
    void setMultiline(bool v);
    bool Bold() const { return bold_; }
    void setBold(bool v);
    // Pixel size of the text; 0 is the default size.
    int TextSize() const { return textSize_; }
    void setTextSize(int pixels);
    // Drawn greyed, as the label of a disabled control; the label itself stays enabled.
    bool Dimmed() const { return dimmed_; }
    void setDimmed(bool v);

private:
    void applyFont();

    Align align_ = Align::Left;
    bool multiline_ = false;
    bool bold_ = false;
    int textSize_ = 0;
    bool dimmed_ = false;
};

// The platform layer's other name for a static text.
using Label = StaticText;

}  // namespace pf
