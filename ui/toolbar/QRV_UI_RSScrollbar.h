#pragma once

#include "platform/core/Event.h"
#include "platform/gui/ScrollBar.h"

// A scroll bar whose value, minimum and maximum can be set silently: a change made through a setter
// with the flag true, including the bar's own clamping of the value to a new range, is not
// reported. The user's moves and every other change raise valueChanged.
class QRV_UI_RSScrollbar : public pf::ScrollBar {
public:
    // The bar takes the layer's value notification itself: its owner sees valueChanged.
    QRV_UI_RSScrollbar();

    void value(bool silent, int n);
    void maximum(bool silent, int n);
    void minimum(bool silent, int n);

    pf::Event<void()> valueChanged;

protected:
    void Event_ValueChanged() override;

private:
    template <class Set>
    void assign(bool silent, Set&& set);

    bool disableEvents = false;
};
