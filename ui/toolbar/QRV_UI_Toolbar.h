#pragma once

#include <cstdint>

#include "ui/toolbar/QRV_UI_BaseToolbar.h"

// The toolbar that skins itself: `style` chooses one of ten two-frame strips, how it is
// stretched, its caps and the bar's default height. Applied once while the toolbar opens.
class QRV_UI_Toolbar : public QRV_UI_BaseToolbar {
public:
    int32_t style = 0;

    // Applies the row of the style table for `style`; a number outside it changes nothing.
    virtual void setStyle();

protected:
    void Initialize_PostOpen() override;
};
