/*
 * Files cells per panel and, for a long addRows list, a RowList that makes its rows on demand.
 * showPanel copies a panel's cells and list, makes the list's first window if it has none, and
 * display refills the base table with the cells before the list, a spacer, the window's rows, a
 * spacer, then the cells after. Each layout sizes the spacers and lays out; when the rows in view
 * leave the window, makeWindow moves it and display refills the table.
 */
#include "ui/views/QRV_UI_ScrollViewMultiPanelTable.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/core/Number.h"

namespace {

struct RowListDesign {
    // Rows made beyond each end of those in view, so that a scroll step seldom moves the window.
    int margin = 96;
};
constexpr RowListDesign kList;

}  // namespace

void QRV_UI_ScrollViewMultiPanelTable::addItem(const pf::Ref<QRV_UI_View>& view) {
    if (!view || currentPanelId.isEmpty()) return;
    if (auto* cells = subViewsByPanelDictionary.find(currentPanelId)) {
        cells->push_back(view);
    } else {
        subViewsByPanelDictionary.setValue(currentPanelId, {view});
    }
}

void QRV_UI_ScrollViewMultiPanelTable::addRows(int count, RowMaker make) {
    if (currentPanelId.isEmpty() || count <= 0 || !make) return;
    // Short lists, and a second list on a panel, go through addRow, whose addItem call reaches
    // this class's override and files each row.
    if (count <= kRowsMadeAtOnce || listsByPanel_.HasKey(currentPanelId)) {
        for (int k = 0; k < count; ++k)
            addRow(make(k));
        return;
    }
    auto list = std::make_shared<RowList>();
    const auto* cells = subViewsByPanelDictionary.find(currentPanelId);
    // The list stands after the cells filed so far; no row is made until showPanel.
    list->at = cells ? static_cast<int>(cells->size()) : 0;
    list->count = count;
    list->make = std::move(make);
    listsByPanel_.setValue(currentPanelId, std::move(list));
}

void QRV_UI_ScrollViewMultiPanelTable::setCurrentPanelId(const pf::String& id) {
    if (id.isEmpty()) return;
    if (!subViewsByPanelDictionary.HasKey(id)) subViewsByPanelDictionary.setValue(id, {});
    currentPanelId = id;
}

pf::String QRV_UI_ScrollViewMultiPanelTable::getCurrentPanelId() {
    return currentPanelId;
}

void QRV_UI_ScrollViewMultiPanelTable::showPanel(const pf::String& id, bool repaint) {
    if (subViewsByPanelDictionary.HasKey(id)) {
        setCurrentPanelId(id);
        // A copy: the list may change while the cells are added.
        shownCells_ = subViewsByPanelDictionary.Value(id);
        shownList_ = listsByPanel_.Lookup(id, nullptr);
        // A list never shown yet gets rows 0 to 192, twice the margin.
        if (shownList_ && shownList_->last < 0) makeWindow(0, 2 * kList.margin);
        display();
    }
    if (repaint) redraw();
}

void QRV_UI_ScrollViewMultiPanelTable::display() {
    // The base table's empty and addItem are named outright, because this class's own would clear
    // or refile the panels.
    QRV_UI_ScrollViewTable::empty(false);
    const int at = shownList_ ? std::min(shownList_->at, static_cast<int>(shownCells_.size()))
                              : static_cast<int>(shownCells_.size());
    // Example: 2 cells before a list of 1000 windowed 3 to 202 show as cells 0 and 1, a spacer at
    // 2, rows 3 to 202 at indexes 3 to 202, then a spacer and the later cells.
    for (int c = 0; c < at; ++c)
        QRV_UI_ScrollViewTable::addItem(shownCells_[c]);
    if (shownList_) {
        const RowList& list = *shownList_;
        if (list.first > 0) QRV_UI_ScrollViewTable::addItem(spacerAbove_);
        for (int k = list.first; k <= list.last; ++k)
            QRV_UI_ScrollViewTable::addItem(list.made.at(k));
        if (list.last < list.count - 1) QRV_UI_ScrollViewTable::addItem(spacerBelow_);
    }
    for (std::size_t c = at; c < shownCells_.size(); ++c)
        QRV_UI_ScrollViewTable::addItem(shownCells_[c]);
    needLayout = true;
}

void QRV_UI_ScrollViewMultiPanelTable::makeWindow(int first, int last) {
    RowList& list = *shownList_;
    // Above the window stands one spacer, so an odd first row keeps every row's alternate
    // background; below, a last row of the list's parity does the same for the cells after it.
    first = std::clamp(first, 0, list.count - 1);
    // Example with count 1000: a first of 4 becomes 3, and a last of 201 becomes 202.
    if (first > 0 && first % 2 == 0) --first;
    last = std::clamp(last, first, list.count - 1);
    if (last < list.count - 1 && last % 2 != list.count % 2) ++last;
    std::map<int, pf::Ref<QRV_UI_TableCellView>> made;
    for (auto& [k, row] : list.made) {
        // Selected rows outside the window are kept so their selection outlives scrolling; other
        // rows go with the old map.
        if ((k >= first && k <= last) || row->selected) made.emplace(k, std::move(row));
    }
    for (int k = first; k <= last; ++k) {
        if (made.contains(k)) continue;
        pf::Ref<QRV_UI_TableCellView> row = list.make(k);
        // A row the maker could not make still takes its place.
        if (!row) row = pf::make<QRV_UI_TableCellView>();
        // Row type 0 gives a row of negative Height the default row height, which sizeSpacers and
        // followScroll count on.
        row->cellType = 0;
        made.emplace(k, std::move(row));
    }
    list.made = std::move(made);
    list.first = first;
    list.last = last;
    if (!spacerAbove_) spacerAbove_ = pf::make<QRV_UI_TableCellView>();
    if (!spacerBelow_) spacerBelow_ = pf::make<QRV_UI_TableCellView>();
}

void QRV_UI_ScrollViewMultiPanelTable::sizeSpacers() {
    const RowList& list = *shownList_;
    const int64_t h = defaultRowCellHeight;
    // Example: first 3 at row height 48 gives 144; the 64-bit product is clamped to int.
    spacerAbove_->setHeight(pf::clampToInt32(list.first * h));
    spacerBelow_->setHeight(pf::clampToInt32((list.count - 1 - list.last) * h));
}

bool QRV_UI_ScrollViewMultiPanelTable::followScroll() {
    const RowList& list = *shownList_;
    const int h = defaultRowCellHeight;
    const int at = std::min(list.at, getSubViewCount());
    if (h <= 0 || at >= getSubViewCount()) return false;
    // The content in view, as the scroll bar will have it.
    const double listTop = subViewsRectArray[at]->y;
    const double contentBottom = subViewsRectArray.back()->y + subViewsRectArray.back()->h;
    // This is the content y at the view's top, clamped into 0 .. content bottom minus view height.
    double top = scrollPositionY + contentAlignOffsetY;
    top = std::max(0.0, std::min(top, contentBottom - Height()));
    const auto rowAt = [&](double y) {
        // Example: list top 96, row height 48 and top 1000 give row floor(904 / 48) = 18.
        return std::clamp(static_cast<int>(std::floor((y - listTop) / h)), 0, list.count - 1);
    };
    const int inViewFirst = rowAt(top);
    const int inViewLast = rowAt(top + Height() - 1);
    if (inViewFirst >= list.first && inViewLast <= list.last) return false;
    // Example: rows 210 to 222 in view make the window 113 to 318, since 114 is even and moves to
    // 113.
    makeWindow(inViewFirst - kList.margin, inViewLast + kList.margin);
    display();
    return true;
}

void QRV_UI_ScrollViewMultiPanelTable::layoutSubViews() {
    // The spacers are sized first because the base layout takes their Height as it stands; after
    // followScroll refills the table, the rectangles belong to the old cells, so both steps run
    // again.
    if (shownList_) sizeSpacers();
    QRV_UI_ScrollViewTable::layoutSubViews();
    if (shownList_ && followScroll()) {
        sizeSpacers();
        QRV_UI_ScrollViewTable::layoutSubViews();
    }
}

void QRV_UI_ScrollViewMultiPanelTable::clickSubView(int index) {
    // The selected rows of the list kept out of view follow the selection rules too.
    if (shownList_ && validIndex(index) && !allowMultipleSelection) {
        for (auto& [k, row] : shownList_->made)
            if (k < shownList_->first || k > shownList_->last) row->selected = false;
    }
    QRV_UI_ScrollViewTable::clickSubView(index);
}

void QRV_UI_ScrollViewMultiPanelTable::emptyPanel(const pf::String& id, bool repaint) {
    if (subViewsByPanelDictionary.HasKey(id)) {
        setCurrentPanelId(id);
        // The shown cells are cleared whichever panel was shown.
        QRV_UI_ScrollViewTable::empty(false);
        subViewsByPanelDictionary.Remove(id);
        listsByPanel_.Remove(id);
        shownCells_.clear();
        shownList_.reset();
    }
    currentPanelId = pf::String();
    if (repaint) redraw();
}

void QRV_UI_ScrollViewMultiPanelTable::empty(bool repaint) {
    QRV_UI_ScrollViewTable::empty(false);
    subViewsByPanelDictionary.Clear();
    listsByPanel_.Clear();
    shownCells_.clear();
    shownList_.reset();
    currentPanelId = pf::String();
    if (repaint) redraw();
}
