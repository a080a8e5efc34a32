#include "platform/gui/PagePanel.h"

#include <QWidget>
#include <algorithm>

#include "platform/gui/NativeBridge.h"

namespace pf {

PagePanel::PagePanel(int pageCount) : pageCount_(std::max(pageCount, 1)) {
    auto* w = new QWidget;
    // The window's background shows through.
    w->setAttribute(Qt::WA_NoSystemBackground);
    detail::NativeBridge::adopt(*this, w);
}

PagePanel::~PagePanel() {
    for (const auto& weak : members_) {
        if (Ref<RectControl> c = weak.lock(); c && c->panel_ == this) {
            c->panel_ = nullptr;
            c->panelIndex_ = -1;
        }
    }
}

void PagePanel::setValue(int page) {
    if (page < 0 || page >= pageCount_) return;
    value_ = page;
    for (const auto& weak : members_) {
        if (Ref<RectControl> c = weak.lock(); c && c->panel_ == this) c->applyVisibility();
    }
}

void PagePanel::place(const Ref<RectControl>& control, int page) {
    RectControl& c = *control;
    c.panel_ = this;
    c.panelIndex_ = page;
    members_.emplace_back(control);
    c.applyVisibility();
}

}  // namespace pf
