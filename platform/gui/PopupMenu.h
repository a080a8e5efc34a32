#pragma once

#include <vector>

#include "platform/core/String.h"
#include "platform/gui/RectControl.h"

namespace pf {

// A pop-up menu of text items, one of them chosen or none. The items are kept by the layer and
// shown in the widget; an item the user chooses becomes ListIndex. Items outside the menu raise
// OutOfBoundsException.
class PopupMenu : public RectControl {
public:
    PopupMenu();

    int ListCount() const { return static_cast<int>(items_.size()); }
    String List(int item) const;
    // Adds an item at the end; the choice stays.
    void AddRow(const String& text);

    // The chosen item; -1 when none.
    int ListIndex() const { return listIndex_; }
    // Chooses an item; -1 chooses none.
    void setListIndex(int item);
    // The chosen item's text; empty when none is chosen.
    String Text() const;

private:
    void showChoice();

    std::vector<String> items_;
    int listIndex_ = -1;
};

}  // namespace pf
