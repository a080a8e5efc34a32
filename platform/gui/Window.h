#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Dictionary.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/String.h"
#include "platform/gui/RectControl.h"

namespace pf {

class MenuBar;
class MenuItem;
class RectControl;

namespace detail {
class NativeBridge;
class NativeMenuBar;
}  // namespace detail

// A top-level window. Its bounds are those of its content area in screen pixels (a menu bar stands
// above the content); its controls are kept in creation order and found by name. A window is made
// with create<T>(), which raises the controls' Open and then the window's. A closed window stays
// closed (its class's implicit instance is made anew).
class Window : public Object {
public:
    Window();
    ~Window() override;

    // Makes a window of class T and opens it.
    template <class T, class... Args>
    static Ref<T> create(Args&&... args) {
        Ref<T> window = make<T>(std::forward<Args>(args)...);
        window->open();
        return window;
    }

    String Title() const;
    void setTitle(const String& title);

    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void setLeft(int v);
    void setTop(int v);
    void setWidth(int v);
    void setHeight(int v);
    void setBounds(int left, int top, int width, int height);

    int MinWidth() const { return minWidth_; }
    int MinHeight() const { return minHeight_; }
    int MaxWidth() const { return maxWidth_; }
    int MaxHeight() const { return maxHeight_; }
    void setMinWidth(int v);
    void setMinHeight(int v);
    void setMaxWidth(int v);
    void setMaxHeight(int v);

    // Whether the frame lets the user resize the window. Without it the program (a resize grip, the
    // bounds setters) still resizes it within the size limits.
    bool Resizable() const { return resizable_; }
    void setResizable(bool v);

    // Whether the window is the active window (it has the focus of the desktop).
    bool isActive() const { return active_; }
    // Makes the window count as active or inactive and tells its controls, as the desktop does
    // (tests; offscreen windows are never activated by showing them).
    void simulateActivate(bool active);

    // The content's background: the window's own colour when HasBackColor, else the system's.
    bool HasBackColor() const { return hasBackColor_; }
    void setHasBackColor(bool v);
    Color BackColor() const { return backColor_; }
    void setBackColor(Color c);

    // Whether the frame offers a maximise button (it always offers close and minimise).
    bool MaximizeButton() const { return maximizeButton_; }
    void setMaximizeButton(bool v);

    void Show();
    void Hide();
    bool Visible() const;
    void setVisible(bool v);

    // Renders the window as it would show (menu bar, content and controls; shown or not) into a
    // PNG file. False when the file cannot be written.
    bool saveAsPng(const String& path) const;

    // Closes the window: raises Close, then hides it for good. Nothing happens once it is closed.
    void Close();
    bool isClosing() const { return closing_; }
    bool isClosed() const { return closed_; }

    // Places the control on this window under the name (creation order is the order of these
    // calls). A control can be placed once.
    void addControl(const Ref<RectControl>& control, const String& name);
    int ControlCount() const { return static_cast<int>(controls_.size()); }
    // The control at a 0-based index in creation order; out of range raises OutOfBoundsException.
    Ref<RectControl> Control(int index) const;
    // The first control of that name (letter case ignored); nil when there is none.
    Ref<RectControl> controlByName(const String& name) const;

    // The menu bar shown above the content; nil for none. Setting one keeps the content's size.
    Ref<pf::MenuBar> MenuBar() const { return menuBar_; }
    void setMenuBar(const Ref<pf::MenuBar>& bar);
    // Registers the window's handler of the menu item of that name (letter case ignored),
    // replacing an earlier one. A handler answers true when it has handled the command.
    void addMenuHandler(const String& itemName, std::function<bool()> handler);
    // Runs `fn` once from the event loop after the window has first been painted (soon, when it
    // has been already). Work that must not delay the first sight of the window goes here.
    void runAfterFirstPaint(std::function<void()> fn);
    // Runs `fn` once at the window's next Show, before the toolkit shows it: the window and its
    // controls then have the bounds they are first drawn with. Work that should overlap the
    // showing, at those sizes, goes here.
    void runWhenShown(std::function<void()> fn);

    // The enabling pass, run before a menu opens and before a command runs: every item of the
    // menu bar is enabled as its AutoEnable says (the standard editing items only when the
    // focused text control can carry them out), then Event_EnableMenuItems adjusts them.
    void enableMenuItems();
    // Chooses the item as the user does: the enabling pass, nothing for a disabled item, then the
    // window's handler, else the item's built-in command (quit, editing). True when handled.
    bool menuCommand(const Ref<MenuItem>& item);

protected:
    // While the window is created, before any Open: the place to register menu handlers.
    virtual void AddMenuHandlers() {}
    // After every control's Open, when the window is created.
    virtual void Event_Open() {}
    // In the enabling pass, after the automatic enabling.
    virtual void Event_EnableMenuItems() {}
    // When the window is being closed (by the user, by Close or by quitting).
    virtual void Event_Close() {}
    // After the window's place or size changed, by the user, the desktop or the program (also
    // when a hidden window is shown at bounds set meanwhile).
    virtual void Event_Moved() {}
    virtual void Event_Resized() {}

private:
    friend class detail::NativeBridge;
    friend class RectControl;
    class Widget;

    void open();
    void runClose();
    void runPaintedWork();
    void applySizeLimits();
    // The size the frame allows: the limits, or exactly the content's size when not resizable.
    void applyFrameSize(int width, int height);
    // Gives the controls with a tab index their keyboard order.
    void applyTabOrder();
    // The height of the menu bar above the content (0 without one).
    int menuBarHeight() const;
    // Applies the control locks for the change since the last known content size.
    void contentResized();
    // A control inside another one keeps its place in it: it moves with its parent's move by
    // (dl, dt) and follows its locks for the parent's change of size by (dw, dh).
    void parentMoved(const RectControl& parent, int dl, int dt, int dw, int dh);
    void activationChanged(bool active);
    void applyBackground();

    Widget* top_ = nullptr;
    std::vector<Ref<RectControl>> controls_;
    Ref<pf::MenuBar> menuBar_;
    std::unique_ptr<detail::NativeMenuBar> nativeMenuBar_;
    OrderedMap<String, std::function<bool()>, StringHashNoCase, StringEqualNoCase> menuHandlers_;
    int minWidth_ = 0;
    int minHeight_ = 0;
    int maxWidth_ = 32000;
    int maxHeight_ = 32000;
    int knownWidth_ = 0;
    int knownHeight_ = 0;
    bool maximizeButton_ = true;
    bool resizable_ = true;
    bool active_ = false;
    bool hasBackColor_ = false;
    Color backColor_{0xFFFFFF};
    bool opened_ = false;
    bool closing_ = false;
    bool closed_ = false;
    bool painted_ = false;
    std::vector<std::function<void()>> afterFirstPaint_;
    std::vector<std::function<void()>> whenShown_;
    class PaintWatch;
    std::unique_ptr<PaintWatch> paintWatch_;
};

}  // namespace pf
