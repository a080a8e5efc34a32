#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/gui/RectControl.h"

namespace pf {

// A panel of pages of which one is current. It draws nothing itself: the controls placed on its
// pages are shown while their page is the current one and hidden otherwise.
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
    int pageCount_;
    int value_ = 0;
    std::vector<WeakRef<RectControl>> members_;
};

}  // namespace pf
