#pragma once

#include <cstdint>

#include "ui/canvas/QRV_UI_BaseButton.h"

// The skinned button of the main toolbar: an icon above its caption. Its style, set before it
// opens, chooses one of three looks right after the owner's open: 1 no skin, 300 Gnome, any other
// number Leopard. The caption then moves down by half the height that the icon and one line of
// text leave free in the button, computed once from the icon set by then.
//
// In the Leopard look's value-on frames (the current page's button) the recess's bottom line
// crosses the caption's lowest rows; under the caption, and three pixels either side, it gives way
// to the recess's row above it, so that the glyphs keep their ground there.
class QRV_UI_ToolbarButton : public QRV_UI_BaseButton {
public:
    QRV_UI_ToolbarButton();

    int32_t style = 0;
    // How many rows above the bottom of the skin's frame lies the line that gives way under the
    // caption in the value-on frames; 0 for none. Set by the look.
    int32_t onLineFromBottom = 0;

    // Applies the look that style names.
    virtual void setStyle();

protected:
    void Initialize_PostOpen() override;
    void Initialize_PreOpen() override;
    // The frame, its line giving way under the caption where the look and the state ask it.
    void drawBackground(pf::Graphics& g, const pf::Ref<pf::Picture>& picture, int32_t top,
                        int32_t left, int32_t right, int32_t bottom) override;

private:
    // The row of the button where the line lies and the columns where it gives way; none (from
    // after to) when the state's value is off, the look has no such line, or the caption does not
    // reach the line's row.
    struct LineUnderCaption {
        int32_t y = 0;
        int32_t from = 0;
        int32_t to = -1;
    };
    struct Area {
        int32_t x = 0;
        int32_t y = 0;
        int32_t w = 0;
        int32_t h = 0;
    };

    LineUnderCaption lineUnderCaption(pf::Graphics& g, const pf::Ref<pf::Picture>& frame,
                                      int32_t left, int32_t right, int32_t bottom);
    // A copy of the frame, mask included, whose line takes the row above it between the caps;
    // nil when the frame has no mask or the copy cannot be had.
    pf::Ref<pf::Picture> withLineRecessed(const pf::Ref<pf::Picture>& frame, int32_t left,
                                          int32_t right);
    // The skin laid out over the whole button as always, drawn only within the area.
    void drawWithin(pf::Graphics& g, const Area& area, const pf::Ref<pf::Picture>& picture,
                    int32_t top, int32_t left, int32_t right, int32_t bottom);
};
