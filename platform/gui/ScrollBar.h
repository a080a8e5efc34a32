#pragma once

#include <cstdint>

#include "platform/core/Color.h"
#include "platform/core/Event.h"
#include "platform/gui/RectControl.h"

namespace pf {

// A scroll bar, vertical when it is at least as high as wide. Its value stays within its minimum
// and maximum: a value set outside them reads back as the nearer bound. ValueChanged is raised for
// every change of the value, the user's and the program's alike, synchronously inside the
// assignment that caused it (also when a new minimum or maximum pulls the value in).
class ScrollBar : public RectControl {
public:
    ScrollBar();

    int Value() const;
    void setValue(int value);
    int Minimum() const;
    // A minimum above the maximum raises the maximum to it.
    void setMinimum(int minimum);
    int Maximum() const;
    // A maximum below the minimum lowers the minimum to it.
    void setMaximum(int maximum);
    // The step of an arrow click, and of a page click on the track.
    int LineStep() const;
    void setLineStep(int step);
    int PageStep() const;
    void setPageStep(int step);
    // Whether the bar takes the keyboard focus (then the arrow, page, Home and End keys move it),
    // and whether the Tab key stops at it. A bar that takes no focus is no tab stop either.
    bool AcceptFocus() const { return acceptFocus_; }
    void setAcceptFocus(bool v);
    bool TabStop() const { return tabStop_; }
    void setTabStop(bool v);
    // The thumb drawn in this colour over the style's own; the track and arrows stay the style's.
    void setThumbColor(Color c);

    Event<void()> ValueChanged;

    // How often a scroll bar's look was drawn by the style (an unchanged bar copies its look).
    static std::uint64_t styleDraws();

protected:
    virtual void Event_ValueChanged() { ValueChanged.raise(); }

private:
    void applyFocusPolicy();

    bool acceptFocus_ = false;
    bool tabStop_ = true;
};

}  // namespace pf
