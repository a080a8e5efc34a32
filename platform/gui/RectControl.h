#pragma once

#include <memory>

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/String.h"

namespace pf {

class PagePanel;
class Window;
class ContainerControl;
namespace detail {
class NativeBridge;
}

// A control with a rectangle on a window. Its bounds are window coordinates kept by the layer
// (plain values while it is on no window); its Enabled and Visible flags are its own. When the
// window is resized, the locked edges keep their distance to the window's edges.
class RectControl : public Object {
public:
    ~RectControl() override;

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void setLeft(int v);
    void setTop(int v);
    void setWidth(int v);
    void setHeight(int v);
    void setBounds(int left, int top, int width, int height);

    bool Enabled() const { return enabled_; }
    void setEnabled(bool v);
    bool Visible() const { return visible_; }
    void setVisible(bool v);
    // The page of a page panel the control lies on (0 for the first); -1 for none. A control on a
    // page is shown only while that page is the panel's current one (and its own Visible allows).
    int PanelIndex() const { return panelIndex_; }
    // Whether the control shows now: its own flag, and its page being current.
    bool isShown() const;

    // The control's place in the window's keyboard order (lower first); -1 for the toolkit's order.
    // Applied when the window opens.
    int TabIndex() const { return tabIndex_; }
    void setTabIndex(int v) { tabIndex_ = v; }

    // The name the control was added under; empty before.
    const String& Name() const { return name_; }
    // The control's index in its control array; -1 for a control that belongs to none.
    int Index() const { return index_; }
    void setIndex(int index) { index_ = index; }
    // The window the control is on; null before it is added.
    pf::Window* Window() const { return window_; }
    // The top-level window that holds the control, also through containers; null before it is
    // added.
    pf::Window* TrueWindow() const { return window_; }
    // The control that logically contains this one; null for a control placed on the window
    // itself. Bounds stay window coordinates either way.
    RectControl* Parent() const { return parent_; }
    void setParent(RectControl* parent) { parent_ = parent; }

    // Whether the control's window is the active window.
    bool Active() const;
    // Whether the control takes the inactive look while its window is inactive.
    bool AutoDeactivate() const { return autoDeactivate_; }
    void setAutoDeactivate(bool v) { autoDeactivate_ = v; }

    // Asks for the control to be painted again, soon (never inside the call). The erase flag is
    // kept for callers that pass it; the toolkit always paints the area under the control first.
    virtual void Refresh(bool eraseBackground = true);
    virtual void Invalidate(bool eraseBackground = true);

    bool LockLeft() const { return lockLeft_; }
    bool LockTop() const { return lockTop_; }
    bool LockRight() const { return lockRight_; }
    bool LockBottom() const { return lockBottom_; }
    void setLockLeft(bool v) { lockLeft_ = v; }
    void setLockTop(bool v) { lockTop_ = v; }
    void setLockRight(bool v) { lockRight_ = v; }
    void setLockBottom(bool v) { lockBottom_ = v; }
    void setLocks(bool left, bool top, bool right, bool bottom);

    // Raised when the window opens, for every control in creation order, before the window's own.
    Event<void()> Open;

protected:
    RectControl();

    virtual void Event_Open() { Open.raise(); }
    // After every change of the bounds.
    virtual void boundsChanged() {}
    // When the window becomes active (true) or inactive (false).
    virtual void windowActivationChanged(bool /*active*/) {}
    // When the control is placed on a window, before its widget is parented: a control that
    // makes its widget only then makes it here.
    virtual void placedOnWindow() {}
    // Runs Event_Open once; later calls do nothing.
    void runOpen();
    bool opened() const { return opened_; }

private:
    friend class pf::Window;
    friend class pf::PagePanel;
    friend class ContainerControl;
    friend class detail::NativeBridge;

    void applyGeometry();
    void applyVisibility();
    // Whether the widget lies in a page container of its panel (which shows and hides it).
    bool inPageContainer() const;
    // Moves or stretches the control for a window resize by (dw, dh), following its locks.
    void windowResized(int dw, int dh);
    // Moves by (dl, dt), then moves or stretches by (dw, dh) following the locks.
    void followLocks(int dl, int dt, int dw, int dh);

    struct Native;
    std::unique_ptr<Native> native_;
    pf::Window* window_ = nullptr;
    RectControl* parent_ = nullptr;
    String name_;
    int index_ = -1;
    int tabIndex_ = -1;
    const PagePanel* panel_ = nullptr;
    int panelIndex_ = -1;
    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool enabled_ = true;
    bool visible_ = true;
    bool lockLeft_ = true;
    bool lockTop_ = true;
    bool lockRight_ = false;
    bool lockBottom_ = false;
    bool autoDeactivate_ = true;
    bool opened_ = false;
};

}  // namespace pf
