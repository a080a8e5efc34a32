#pragma once

#include <memory>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/gui/Graphics.h"
#include "platform/gui/Picture.h"
#include "platform/gui/RectControl.h"

namespace pf {

// An owner-drawn control. Placed on a window it gets a widget of its own and the desktop's paint,
// activation and mouse events; on no window it keeps its bounds as plain values and is drawn only
// through paintInto. Each event goes to a virtual Event_ handler whose default raises the public
// event of the same name to the owner; a subclass that handles an event overrides its handler.
//
// Mouse: coordinates are the canvas's own (0, 0 at its top-left corner). MouseDown answers whether
// the canvas takes the press: only then are MouseDrag (while the button is held; one drag at the
// press point follows at once) and MouseUp of that press reported. MouseMove comes with no button
// held. A double-click arrives as MouseDown, MouseUp, then DoubleClick. MouseWheel gets whole
// steps, positive down and right, and answers whether it used them.
class Canvas : public RectControl {
public:
    Canvas();
    ~Canvas() override;

    Event<void(pf::Graphics& g)> Paint;
    Event<void()> Activate;
    Event<void()> Deactivate;
    Event<bool(int x, int y)> MouseDown;
    Event<void(int x, int y)> MouseDrag;
    Event<void(int x, int y)> MouseUp;
    Event<void(int x, int y)> MouseMove;
    Event<void()> MouseEnter;
    Event<void()> MouseExit;
    Event<bool(int x, int y, int deltaX, int deltaY)> MouseWheel;
    Event<void(int x, int y)> DoubleClick;

    // Drawn at the canvas's top-left corner before every paint; nil for none.
    Ref<Picture> Backdrop() const { return backdrop_; }
    void setBackdrop(const Ref<Picture>& picture);
    // Kept for callers that set it; painting is always double-buffered by the toolkit.
    bool DoubleBuffer() const { return doubleBuffer_; }
    void setDoubleBuffer(bool v) { doubleBuffer_ = v; }
    bool EraseBackground() const { return eraseBackground_; }
    void setEraseBackground(bool v) { eraseBackground_ = v; }

    // The canvas's context: during a paint the paint's own, else one that only measures text (it
    // keeps its style from call to call and draws nothing).
    Ref<pf::Graphics> Graphics();

    // Paints the canvas at once when it is on a window and shown, else asks for a paint (the
    // platform layer's Update of a control).
    void UpdateNow();

    // A whole paint pass into g: the Open first if it has not run, the backdrop, then
    // Event_Paint. For canvases on no window and for pictures of canvases.
    void paintInto(pf::Graphics& g);

    // The toolkit's input, as the desktop delivers it; tests call these directly.
    bool simulateMouseDown(int x, int y);
    void simulateMouseDrag(int x, int y);
    void simulateMouseUp(int x, int y);
    void simulateMouseMove(int x, int y);
    void simulateMouseEnter();
    void simulateMouseExit();
    bool simulateMouseWheel(int x, int y, int deltaX, int deltaY);
    void simulateDoubleClick(int x, int y);
    // Ends a press whose release never arrived (a pop-up menu took it) as a release at the last
    // position; nothing happens without a press.
    void releasePress();
    // Whether a press is being tracked (the button is down).
    bool isPressed() const { return pressed_; }

protected:
    virtual void Event_Paint(pf::Graphics& g) { Paint.raise(g); }
    virtual void Event_Activate() { Activate.raise(); }
    virtual void Event_Deactivate() { Deactivate.raise(); }
    virtual bool Event_MouseDown(int x, int y) { return MouseDown.raise(x, y); }
    virtual void Event_MouseDrag(int x, int y) { MouseDrag.raise(x, y); }
    virtual void Event_MouseUp(int x, int y) { MouseUp.raise(x, y); }
    virtual void Event_MouseMove(int x, int y) { MouseMove.raise(x, y); }
    virtual void Event_MouseEnter() { MouseEnter.raise(); }
    virtual void Event_MouseExit() { MouseExit.raise(); }
    virtual bool Event_MouseWheel(int x, int y, int deltaX, int deltaY) {
        return MouseWheel.raise(x, y, deltaX, deltaY);
    }
    virtual void Event_DoubleClick(int x, int y) { DoubleClick.raise(x, y); }

    void boundsChanged() override;
    void windowActivationChanged(bool active) override;
    void placedOnWindow() override;

private:
    class Widget;
    friend class Widget;

    // The toolkit's paint of the widget, into a context on the widget's painter.
    void paintWidget(const Ref<pf::Graphics>& g);
    void pressAt(int x, int y, bool doubleClick);
    void releaseAt(int x, int y);
    void moveAt(int x, int y);
    bool wheelSteps(int x, int y, int angleX, int angleY);

    Ref<pf::Graphics> paintGraphics_;
    Ref<pf::Graphics> measureGraphics_;
    Ref<Picture> backdrop_;
    bool doubleBuffer_ = false;
    bool eraseBackground_ = true;
    bool painting_ = false;
    // The press being tracked: whether the canvas took it, whether a double-click ends with it.
    bool pressed_ = false;
    bool takesPress_ = false;
    bool doubleClickPending_ = false;
    int lastX_ = 0;
    int lastY_ = 0;
    // Wheel angles not yet turned into whole steps (eighths of a degree).
    int wheelRestX_ = 0;
    int wheelRestY_ = 0;
};

}  // namespace pf
