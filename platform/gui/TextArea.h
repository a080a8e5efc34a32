#pragma once

#include "platform/core/Color.h"
#include "platform/core/String.h"
#include "platform/gui/RectControl.h"

namespace pf {

// A multi-line text area with a vertical scroll bar.
class TextArea : public RectControl {
public:
    TextArea();

    String Text() const;
    void setText(const String& text);
    // Adds the text at the end, as it is (line ends included).
    void AppendText(const String& text);

    // The first line in view, 0-based. Setting clamps to the last position, so a large value brings
    // the end into view.
    int ScrollPosition() const;
    void setScrollPosition(int line);
    // The last value ScrollPosition can take.
    int ScrollPositionMax() const;

    // Pixel size of the text; 0 is the default size.
    int TextSize() const { return textSize_; }
    void setTextSize(int pixels);
    void setTextColor(Color c);
    void setBackColor(Color c);

    // When above 0, only the newest `lines` lines are kept; older ones drop off as text is added.
    int MaxLineCount() const { return maxLines_; }
    void setMaxLineCount(int lines);

private:
    void trimLines();

    int textSize_ = 0;
    int maxLines_ = 0;
};

}  // namespace pf
