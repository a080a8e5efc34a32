#pragma once

#include <cstdint>

#include "ui/canvas/QRV_UI_BaseButton.h"

// The skinned button of the main toolbar: an icon above its caption. Its style, set before it
// opens, chooses one of three looks right after the owner's open: 1 no skin, 300 Gnome, any other
// number Leopard. The caption then moves down by half the height that the icon and one line of
// text leave free in the button, computed once from the icon set by then.
class QRV_UI_ToolbarButton : public QRV_UI_BaseButton {
public:
    QRV_UI_ToolbarButton();

    int32_t style = 0;

    // Applies the look that style names.
    virtual void setStyle();

protected:
    void Initialize_PostOpen() override;
    void Initialize_PreOpen() override;
};
