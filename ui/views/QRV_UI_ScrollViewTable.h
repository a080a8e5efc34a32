#pragma once

#include "platform/core/Ref.h"
#include "ui/views/QRV_UI_ScrollView.h"
#include "ui/views/QRV_UI_TableCellView.h"
#include "ui/views/QRV_UI_View.h"

// A scroll view that stacks its cells from the top in the order they were added, each as wide as
// the table, with the cell's own height or the default height of its kind; every second cell is
// marked for the alternate background. Clicks reach the owner as cellClicked and
// cellDoubleClicked (never as the scroll view's own events). Cell indexes count every sub-view,
// sections, rows and spacers alike, and stay valid until the table is emptied.
class QRV_UI_ScrollViewTable : public QRV_UI_ScrollView {
public:
    QRV_UI_ScrollViewTable();

    // For a row (cellType 0) or a section (cellType 1) whose Height is negative.
    int defaultRowCellHeight = 48;
    int defaultSectionCellHeight = 24;

    IndexEvent cellClicked;
    IndexEvent cellDoubleClicked;

    // The table's own handlers of the scroll view's click events: they do nothing.
    virtual void Event_subViewClicked(int index);
    virtual void Event_subViewDoubleClicked(int index);
    // Adds the cell as a row or a section; a nil cell is refused.
    virtual void addRow(const pf::Ref<QRV_UI_TableCellView>& cell);
    virtual void addSection(const pf::Ref<QRV_UI_TableCellView>& cell);
    // Adds any view as it is (the spacers keep cellType -1).
    virtual void addItem(const pf::Ref<QRV_UI_View>& view);
    virtual int getCellItemCount();
    virtual void empty(bool repaint);
    // Nil outside 0 .. count - 1.
    virtual pf::Ref<QRV_UI_View> getCellItem(int index);
    // As a click, or a double-click, on the cell; an index outside the table does nothing.
    virtual void clickCell(int index);
    virtual void doubleClickCell(int index);

protected:
    void layoutSubViews() override;
    void clickSubView(int index) override;
    void doubleClickSubView(int index) override;
};
