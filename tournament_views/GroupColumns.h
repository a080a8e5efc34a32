#pragma once

#include "platform/gui/Graphics.h"
#include "ui/canvas/QRV_UI_Rect.h"

// The columns that a group's header and its team rows share, so that every title stands over its
// numbers: the flag area, the name area and the seven number columns.
class GroupColumns {
public:
    // Small below 680, medium below 850, large from 850.
    enum class WidthClass { Small, Medium, Large };
    static WidthClass widthClassOf(int graphicsWidth);

    static GroupColumns of(const pf::Ref<QRV_UI_Rect>& r);

    pf::Ref<QRV_UI_Rect> flagArea;
    pf::Ref<QRV_UI_Rect> nameArea;
    // The flag and name areas together: where a header centres the group's name.
    pf::Ref<QRV_UI_Rect> groupNameArea;
    pf::Ref<QRV_UI_Rect> numbersArea;
    double columnWidth = 0;
    static constexpr int kColumns = 7;

    // The centre of column k (0 played ... 6 points).
    double centre(int k) const;
    // The shading of the number columns: once for played and points, twice for won, drawn and
    // lost, three times for the goals.
    void shade(pf::Graphics& g) const;
};
