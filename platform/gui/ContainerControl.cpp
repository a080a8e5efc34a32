/*
 * Keeps the inner controls in the order they were added, and gives each the container's window.
 * Each control's widget is put inside the container's widget once both exist. A size change raises
 * Resizing, shifts each inner control by the width and height difference, then raises Resized.
 * Placing the container on a window later gives its controls that window and attaches them again.
 */
#include "platform/gui/ContainerControl.h"

#include <QWidget>

#include "platform/core/Exception.h"
#include "platform/gui/NativeBridge.h"

namespace pf {

ContainerControl::ContainerControl() = default;

ContainerControl::~ContainerControl() = default;

void ContainerControl::addControl(const Ref<RectControl>& control, const String& name) {
    RectControl& c = *control;
    // A control that already has a parent or a window is refused, so it never sits in two
    // containers.
    if (c.parent_ || c.window_) throw Exception("The control is already placed");
    c.name_ = name;
    c.parent_ = this;
    // Before the container is placed this can be none; placedOnWindow sets it later.
    c.window_ = Window();
    controls_.push_back(control);
    attach(c);
}

Ref<RectControl> ContainerControl::Control(int index) const {
    if (index < 0 || index >= ControlCount()) throw OutOfBoundsException();
    return controls_[static_cast<std::size_t>(index)];
}

Ref<RectControl> ContainerControl::controlByName(const String& name) const {
    for (const auto& c : controls_)
        if (c->Name() == name) return c;
    return nullptr;
}

void ContainerControl::RefreshRect(int x, int y, int width, int height, bool /*eraseBackground*/) {
    if (QWidget* w = detail::NativeBridge::widget(*this)) w->update(x, y, width, height);
}

void ContainerControl::placedOnWindow() {
    Canvas::placedOnWindow();
    for (const auto& c : controls_) {
        c->window_ = Window();
        attach(*c);
    }
}

void ContainerControl::attach(RectControl& control) {
    QWidget* own = detail::NativeBridge::widget(*this);
    QWidget* w = detail::NativeBridge::widget(control);
    // With either widget missing nothing happens yet; placedOnWindow repeats the attach.
    if (!own || !w) return;
    w->setParent(own);
    control.applyGeometry();
    w->setVisible(control.Visible());
}

void ContainerControl::boundsChanged() {
    Canvas::boundsChanged();
    // Comparing with the last handled size skips moves and position-only changes.
    if (Width() == knownWidth_ && Height() == knownHeight_) return;
    Event_Resizing();
    // The handler may have set another size, whose own pass has done the rest.
    if (Width() == knownWidth_ && Height() == knownHeight_) return;
    // For example, a known size of 100×50 changed to 120×50 gives dw 20 and dh 0 for each inner
    // control.
    const int dw = Width() - knownWidth_;
    const int dh = Height() - knownHeight_;
    knownWidth_ = Width();
    knownHeight_ = Height();
    for (const auto& c : controls_)
        c->windowResized(dw, dh);
    Event_Resized();
}

}  // namespace pf
