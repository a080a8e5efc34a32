#pragma once

#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/gui/RectControl.h"

class QWidget;

namespace pf {

class Window;

// A panel of pages of which one is current. It draws nothing itself: the controls placed on its
// pages are shown while their page is the current one and hidden otherwise. On a window, the
// controls of a page lie in one container of the page, shown or hidden whole, so a page switch
// shows and hides two toolkit objects however many controls the pages hold.
class PagePanel : public RectControl {
public:
    explicit PagePanel(int pageCount = 1);
    ~PagePanel() override;

    int PageCount() const { return pageCount_; }
    // The current page, 0 for the first.
    int Value() const { return value_; }
    // Makes a page current; a value outside 0..PageCount()-1 changes nothing.
    void setValue(int page);

    // Puts the control on a page (0 for the first); a page outside the panel's range hides it for
    // good. A control lies on at most one page: placing it again moves it.
    void place(const Ref<RectControl>& control, int page);

private:
    friend class RectControl;
    // The container the window's controls on `page` lie in, made with the containers of every
    // page the first time one is asked for; null when the panel is not on that window or the page
    // is outside the panel's range.
    QWidget* pageContainer(int page, const pf::Window& window) const;
    // The container of the page when the containers have been made; else null.
    QWidget* madeContainer(int page) const;

    struct Containers;
    mutable std::unique_ptr<Containers> containers_;
    int pageCount_;
    int value_ = 0;
    std::vector<WeakRef<RectControl>> members_;
};

}  // namespace pf
