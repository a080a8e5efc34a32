#pragma once

#include <cstdint>

#include "ui/canvas/QRV_UI_BaseButton.h"

// The ordinary skinned button. Its style, set before it opens, chooses the skin, caps, menu-part
// widths, default size and content margins (and for styles 1 and 5 some behaviour) once, right
// after the owner's open; a number outside 0 to 9 changes nothing.
//   0, 3 round textured   1 no skin, caption embossed when pressed   2 plastic   4 label (tab)
//   5 switch: toggles, no caption, no menu part, pressed shows the other value's pressed frame
//   6 plastic squared   7 action-bar plastic   8 pop-up menu plastic   9 embossed white
class QRV_UI_Button : public QRV_UI_BaseButton {
public:
    QRV_UI_Button();

    int32_t style = 0;

    // Applies the look that style names.
    virtual void setStyle();

protected:
    void Initialize_PostOpen() override;
    void Initialize_PreOpen() override;
};
