/*
 * Lays the cells out from top to bottom at the table's width and turns the scroll view's clicks
 * into the table's own. clickSubView and doubleClickSubView check the index, let the scroll view
 * apply its rules and raise its event, then raise cellClicked or cellDoubleClicked. The add
 * methods set the cell's kind, then addItem appends it, and subclasses may override addItem to
 * file the cell elsewhere.
 */
#include "ui/views/QRV_UI_ScrollViewTable.h"

QRV_UI_ScrollViewTable::QRV_UI_ScrollViewTable() {
    // The scroll view's click events are handed to Event_subViewClicked and
    // Event_subViewDoubleClicked, which do nothing here.
    QRV_UI_ScrollView::subViewClicked.seal([this](int index) { Event_subViewClicked(index); });
    QRV_UI_ScrollView::subViewDoubleClicked.seal(
        [this](int index) { Event_subViewDoubleClicked(index); });
}

void QRV_UI_ScrollViewTable::Event_subViewClicked(int) {}

void QRV_UI_ScrollViewTable::Event_subViewDoubleClicked(int) {}

void QRV_UI_ScrollViewTable::addRow(const pf::Ref<QRV_UI_TableCellView>& cell) {
    if (!cell) return;
    cell->cellType = 0;
    addItem(cell);
}

void QRV_UI_ScrollViewTable::addSection(const pf::Ref<QRV_UI_TableCellView>& cell) {
    if (!cell) return;
    cell->cellType = 1;
    addItem(cell);
}

void QRV_UI_ScrollViewTable::addItem(const pf::Ref<QRV_UI_View>& view) {
    addSubView(view);
}

int QRV_UI_ScrollViewTable::getCellItemCount() {
    return getSubViewCount();
}

void QRV_UI_ScrollViewTable::empty(bool repaint) {
    removeAllSubViews(repaint);
}

pf::Ref<QRV_UI_View> QRV_UI_ScrollViewTable::getCellItem(int index) {
    return getSubViewAtIndex(index);
}

void QRV_UI_ScrollViewTable::clickCell(int index) {
    clickSubView(index);
}

void QRV_UI_ScrollViewTable::doubleClickCell(int index) {
    doubleClickSubView(index);
}

void QRV_UI_ScrollViewTable::clickSubView(int index) {
    if (!validIndex(index)) return;
    QRV_UI_ScrollView::clickSubView(index);
    cellClicked.raise(index);
}

void QRV_UI_ScrollViewTable::doubleClickSubView(int index) {
    if (!validIndex(index)) return;
    QRV_UI_ScrollView::doubleClickSubView(index);
    cellDoubleClicked.raise(index);
}

void QRV_UI_ScrollViewTable::layoutSubViews() {
    const double width = Width();
    double y = 0;
    double h = 0;
    for (int i = 0; i < getSubViewCount(); ++i) {
        QRV_UI_View& view = *subViewsArray[i];
        // A view that is no cell has no kind: it takes the height rule of an unknown kind.
        auto* cell = dynamic_cast<QRV_UI_TableCellView*>(&view);
        const int kind = cell ? cell->cellType : -1;
        // A view with negative Height and no known kind reuses the previous h: a kind -1 view
        // after a section gets 24, and a first such view gets 0.
        if (view.Height() >= 0) {
            h = view.Height();
        } else if (kind == 0) {
            h = defaultRowCellHeight;
        } else if (kind == 1) {
            h = defaultSectionCellHeight;
        }
        if (cell) cell->alternateBackground = i % 2 == 1;
        setSubViewRect(i, 0, y, width, h);
        y += h;
    }
}
