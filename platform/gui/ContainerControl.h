#pragma once

#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/String.h"
#include "platform/gui/Canvas.h"

namespace pf {

// A control that holds controls of its own. They lie inside it, their bounds relative to its
// top-left corner, follow its size changes by their locks, and are not among the window's
// controls. Outside them it paints, takes the mouse and follows the window's activation as a
// canvas does.
class ContainerControl : public Canvas {
public:
    ContainerControl();
    ~ContainerControl() override;

    // Places the control inside this one under the name (the order of these calls is the order of
    // the controls). A control can be placed once.
    void addControl(const Ref<RectControl>& control, const String& name);
    int ControlCount() const { return static_cast<int>(controls_.size()); }
    // The control at a 0-based index; out of range raises OutOfBoundsException.
    Ref<RectControl> Control(int index) const;
    // The first control of that name (letter case ignored); nil when there is none.
    Ref<RectControl> controlByName(const String& name) const;

    // The largest width the owner wants; kept for the Resizing handler, which applies it.
    int MaxWidth() const { return maxWidth_; }
    void setMaxWidth(int v) { maxWidth_ = v; }

    // Asks for the rectangle (in the control's own coordinates) to be painted again, soon.
    void RefreshRect(int x, int y, int width, int height, bool eraseBackground = true);

    Event<void()> Resizing;
    Event<void()> Resized;

protected:
    // When the size has changed, before the inner controls follow; it may change the size again.
    virtual void Event_Resizing() { Resizing.raise(); }
    // After the inner controls have followed a change of size.
    virtual void Event_Resized() { Resized.raise(); }

    void boundsChanged() override;
    void placedOnWindow() override;

private:
    // Puts the control's widget inside this control's widget, when both exist.
    void attach(RectControl& control);

    std::vector<Ref<RectControl>> controls_;
    int maxWidth_ = -1;
    int knownWidth_ = 0;
    int knownHeight_ = 0;
};

}  // namespace pf
