#pragma once

#include "ui/views/QRV_UI_View.h"

// The base of every table cell: a view with a kind and an alternate-row flag. It starts with Width
// and Height -1, so that its table gives it the default height of its kind. A plain cell paints
// nothing (the spacer row).
class QRV_UI_TableCellView : public QRV_UI_View {
public:
    QRV_UI_TableCellView();

    // -1 not set, 0 row, 1 section header; set by the table's addRow and addSection.
    int cellType = -1;
    // True at an odd index of the table, recomputed by every layout of the table.
    bool alternateBackground = false;
};
