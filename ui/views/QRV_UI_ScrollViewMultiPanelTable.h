#pragma once

#include <vector>

#include "platform/core/Dictionary.h"
#include "platform/core/Ref.h"
#include "platform/core/String.h"
#include "ui/views/QRV_UI_ScrollViewTable.h"
#include "ui/views/QRV_UI_View.h"

// A cell table that files its cells into named panels and shows one panel at a time. Cells added
// with addRow, addSection or addItem go to the current panel and are not shown; showPanel
// replaces the shown cells by a panel's cells in filing order. The cells of every panel live until
// the table is emptied (or their panel removed), so a switch rebuilds nothing.
class QRV_UI_ScrollViewMultiPanelTable : public QRV_UI_ScrollViewTable {
public:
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

protected:
    using Panels = pf::OrderedMap<pf::String, std::vector<pf::Ref<QRV_UI_View>>,
                                  pf::StringHashNoCase, pf::StringEqualNoCase>;

    pf::String currentPanelId;
    Panels subViewsByPanelDictionary;
};
