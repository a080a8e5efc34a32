#pragma once

#include <cstdint>

#include "ui/canvas/QRV_UI_DeactivableBackground.h"

// The small background between a toolbar's items: a divider from a two-frame strip (style 0),
// an empty spacer (1), or a skin taken from the canvas's own backdrop (2).
class QRV_UI_ToolbarSeparator : public QRV_UI_DeactivableBackground {
public:
    int32_t style = 0;

    // Applies the look for `style`; a number outside 0 to 2 changes nothing.
    virtual void setStyle();

protected:
    void Initialize_PostOpen() override;
};
