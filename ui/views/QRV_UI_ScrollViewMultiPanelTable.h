#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/Dictionary.h"
#include "platform/core/Ref.h"
#include "platform/core/String.h"
#include "ui/views/QRV_UI_ScrollViewTable.h"
#include "ui/views/QRV_UI_TableCellView.h"
#include "ui/views/QRV_UI_View.h"

// A cell table that files its cells into named panels and shows one panel at a time. Cells added
// with addRow, addSection or addItem go to the current panel and are not shown; showPanel
// replaces the shown cells by a panel's cells in filing order. The cells of every panel live until
// the table is emptied (or their panel removed), so a switch rebuilds nothing.
//
// A long list of rows filed with addRows is made on demand: only its rows near the view are made
// and shown, with a spacer cell standing for the rows above them and one for the rows below, so
// that it scrolls as a whole; each layout moves that window with the scroll position. Its cell
// indexes then count the shown cells, spacers included.
class QRV_UI_ScrollViewMultiPanelTable : public QRV_UI_ScrollViewTable {
public:
    // Row `row` of a list filed with addRows: a new row of the default row height.
    using RowMaker = std::function<pf::Ref<QRV_UI_TableCellView>(int row)>;

    // Files the view into the current panel; without a current panel it is dropped.
    void addItem(const pf::Ref<QRV_UI_View>& view) override;
    // Removes every cell and every panel; repaints later when asked.
    void empty(bool repaint) override;

    // Makes the panel current for filing, creating it empty; an empty id changes nothing.
    virtual void setCurrentPanelId(const pf::String& id);
    virtual pf::String getCurrentPanelId();
    // Shows the panel's cells and makes it current; an unknown id changes nothing. Repaints later
    // when asked, in either case.
    virtual void showPanel(const pf::String& id, bool repaint);
    // Removes the panel, clears the display and leaves no panel current.
    virtual void emptyPanel(const pf::String& id, bool repaint);
    // Files `count` rows into the current panel, row k made by make(k): a few made and filed at
    // once as addRow does, a longer list made on demand (one such list a panel; the rows of a
    // second are made at once). Without a current panel nothing is filed.
    virtual void addRows(int count, RowMaker make);

    // A list up to this long is made at once.
    static constexpr int kRowsMadeAtOnce = 256;

protected:
    using Panels = pf::OrderedMap<pf::String, std::vector<pf::Ref<QRV_UI_View>>,
                                  pf::StringHashNoCase, pf::StringEqualNoCase>;

    void layoutSubViews() override;
    void clickSubView(int index) override;

    pf::String currentPanelId;
    Panels subViewsByPanelDictionary;

private:
    // A list of rows made on demand, standing in its panel after the first `at` cells.
    struct RowList {
        int at = 0;
        int count = 0;
        RowMaker make;
        // The rows made: those of the window shown last, and selected ones outside it.
        std::map<int, pf::Ref<QRV_UI_TableCellView>> made;
        // The rows shown, first to last.
        int first = 0;
        int last = -1;
    };
    using Lists = pf::OrderedMap<pf::String, std::shared_ptr<RowList>, pf::StringHashNoCase,
                                 pf::StringEqualNoCase>;

    // Shows the cells of the panel shown, with the window of its list.
    void display();
    // The shown list's spacers as tall as the rows they stand for.
    void sizeSpacers();
    // Moves the shown list's window over the rows in view; whether it moved.
    bool followScroll();
    // Makes the rows first to last of the shown list (keeping those made), drops the others unless
    // selected.
    void makeWindow(int first, int last);

    Lists listsByPanel_;
    // The cells of the panel shown (as they were when it was shown), its list, and the spacers.
    std::vector<pf::Ref<QRV_UI_View>> shownCells_;
    std::shared_ptr<RowList> shownList_;
    pf::Ref<QRV_UI_TableCellView> spacerAbove_;
    pf::Ref<QRV_UI_TableCellView> spacerBelow_;
};
