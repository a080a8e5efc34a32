/*
 * Keeps a control's bounds, enablement and visibility as its own state and pushes them onto the
 * toolkit widget whenever one is attached. Every size and position change passes through
 * setBounds, which applies the geometry, calls the boundsChanged hook and tells the window of any
 * difference. Window resizes feed followLocks, which shifts or stretches the bounds by the locked
 * edges.
 */
#include "platform/gui/RectControl.h"

#include <QWidget>
#include <algorithm>

#include "platform/gui/Application.h"
#include "platform/gui/NativeBridge.h"
#include "platform/gui/PagePanel.h"
#include "platform/gui/Window.h"

namespace pf {

struct RectControl::Native {
    QWidget* widget = nullptr;
};

RectControl::RectControl() : native_(std::make_unique<Native>()) {
    Application::settleFont();
}

RectControl::~RectControl() {
    if (native_->widget) {
        // Nothing of the widget may reach this object any more, even if it outlives it a while.
        QObject::disconnect(native_->widget, nullptr, nullptr, nullptr);
        detail::NativeBridge::dispose(native_->widget);
    }
}

void RectControl::setLeft(int v) {
    setBounds(v, top_, width_, height_);
}
void RectControl::setTop(int v) {
    setBounds(left_, v, width_, height_);
}
void RectControl::setWidth(int v) {
    setBounds(left_, top_, v, height_);
}
void RectControl::setHeight(int v) {
    setBounds(left_, top_, width_, v);
}

void RectControl::setBounds(int left, int top, int width, int height) {
    // Deltas are taken before the fields change. For example, left going from 10 to 15 with the
    // rest unchanged gives dl 5 and the others 0.
    const int dl = left - left_, dt = top - top_, dw = width - width_, dh = height - height_;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    applyGeometry();
    boundsChanged();
    if (window_ && (dl || dt || dw || dh)) window_->parentMoved(*this, dl, dt, dw, dh);
}

bool RectControl::Active() const {
    return window_ && window_->isActive();
}

void RectControl::Refresh(bool /*eraseBackground*/) {
    if (native_->widget) native_->widget->update();
}

void RectControl::Invalidate(bool /*eraseBackground*/) {
    if (native_->widget) native_->widget->update();
}

void RectControl::runOpen() {
    // Event_Open runs at most once per control.
    if (opened_) return;
    opened_ = true;
    Event_Open();
}

void RectControl::setEnabled(bool v) {
    // The value is kept even with no widget yet, so adopt can apply it to a widget attached later.
    enabled_ = v;
    if (native_->widget) native_->widget->setEnabled(v);
}

void RectControl::setVisible(bool v) {
    visible_ = v;
    applyVisibility();
}

bool RectControl::isShown() const {
    return visible_ && (!panel_ || panel_->Value() == panelIndex_);
}

void RectControl::applyVisibility() {
    // A widget on no window is a parentless one: showing it would open a window of its own.
    QWidget* w = native_->widget;
    if (!w || !window_) return;
    if (panel_ && w->parentWidget() == detail::NativeBridge::content(*window_)) {
        // A control lying on the window itself goes into its page's container.
        if (QWidget* page = panel_->pageContainer(panelIndex_, *window_)) {
            w->setParent(page);
            // Geometry is relative to the parent, so the stored bounds are set again under the new
            // one.
            applyGeometry();
        }
    }
    // Inside its page's container, the widget follows visible_ alone; elsewhere, it is also hidden
    // when the panel shows another page.
    w->setVisible(inPageContainer() ? visible_ : isShown());
}

bool RectControl::inPageContainer() const {
    QWidget* w = native_->widget;
    return w && panel_ && w->parentWidget() &&
           w->parentWidget() == panel_->madeContainer(panelIndex_);
}

void RectControl::setLocks(bool left, bool top, bool right, bool bottom) {
    lockLeft_ = left;
    lockTop_ = top;
    lockRight_ = right;
    lockBottom_ = bottom;
}

void RectControl::applyGeometry() {
    if (!native_->widget) return;
    // Negative sizes reach the widget as 0 but stay stored as given.
    native_->widget->setGeometry(left_, top_, std::max(0, width_), std::max(0, height_));
}

void RectControl::windowResized(int dw, int dh) {
    // With no change there is no setBounds call, so boundsChanged is not called.
    if (dw == 0 && dh == 0) return;
    followLocks(0, 0, dw, dh);
}

void RectControl::followLocks(int dl, int dt, int dw, int dh) {
    int left = left_ + dl, top = top_ + dt, width = width_, height = height_;
    // For example, with dw 20 and a width of 100, locks on both left and right make the width 120;
    // a right lock alone instead moves left from 10 to 30.
    if (lockRight_) {
        if (lockLeft_) {
            width += dw;
        } else {
            left += dw;
        }
    }
    if (lockBottom_) {
        if (lockTop_) {
            height += dh;
        } else {
            top += dh;
        }
    }
    setBounds(left, top, width, height);
}

namespace detail {

QWidget* NativeBridge::widget(const RectControl& control) {
    return control.native_->widget;
}

void NativeBridge::adopt(RectControl& control, QWidget* widget) {
    auto& native = *control.native_;
    if (native.widget) {
        QObject::disconnect(native.widget, nullptr, nullptr, nullptr);
        dispose(native.widget);
    }
    native.widget = widget;
    // The handler holds native by reference; the destructor's disconnect keeps it from running
    // after native_ is freed.
    QObject::connect(widget, &QObject::destroyed, [&native] { native.widget = nullptr; });
    widget->setEnabled(control.enabled_);
}

}  // namespace detail
}  // namespace pf
