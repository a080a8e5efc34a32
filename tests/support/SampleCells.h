#pragma once

#include "ui/views/QRV_UI_ScrollViewTable.h"
#include "ui/views/QRV_UI_TableCellView.h"

namespace viewstest {

// A cell that draws like the tournament's: a section header band with a bold title, or a row with
// its alternate background, a text at each side and the selected look.
class SampleCell : public QRV_UI_TableCellView {
public:
    explicit SampleCell(int number) : number_(number) {}

protected:
    void drawView(pf::Graphics& g, const pf::Ref<QRV_UI_Rect>& r) override;

private:
    int number_;
};

// Fills the table with `count` cells in groups: a spacer, a section, then six rows.
void fillSampleTable(QRV_UI_ScrollViewTable& table, int count);

}  // namespace viewstest
