#include "ui/views/QRV_UI_ScrollViewMultiPanelTable.h"

void QRV_UI_ScrollViewMultiPanelTable::addItem(const pf::Ref<QRV_UI_View>& view) {
    if (!view || currentPanelId.isEmpty()) return;
    if (auto* cells = subViewsByPanelDictionary.find(currentPanelId)) {
        cells->push_back(view);
    } else {
        subViewsByPanelDictionary.setValue(currentPanelId, {view});
    }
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
        QRV_UI_ScrollViewTable::empty(false);
        // A copy: the list may change while the cells are added.
        const auto cells = subViewsByPanelDictionary.Value(id);
        for (const auto& cell : cells)
            QRV_UI_ScrollViewTable::addItem(cell);
        needLayout = true;
    }
    if (repaint) redraw();
}

void QRV_UI_ScrollViewMultiPanelTable::emptyPanel(const pf::String& id, bool repaint) {
    if (subViewsByPanelDictionary.HasKey(id)) {
        setCurrentPanelId(id);
        QRV_UI_ScrollViewTable::empty(false);
        subViewsByPanelDictionary.Remove(id);
    }
    currentPanelId = pf::String();
    if (repaint) redraw();
}

void QRV_UI_ScrollViewMultiPanelTable::empty(bool repaint) {
    QRV_UI_ScrollViewTable::empty(false);
    subViewsByPanelDictionary.Clear();
    currentPanelId = pf::String();
    if (repaint) redraw();
}
