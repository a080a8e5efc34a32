#pragma once

#include <vector>

#include "platform/core/String.h"
#include "platform/gui/RectControl.h"

namespace pf {

// A list of rows of one or more text columns, with at most one row selected. The rows are kept by
// the layer and shown in the widget; a row the user selects becomes ListIndex. Rows and columns
// outside the list raise OutOfBoundsException.
class Listbox : public RectControl {
public:
    Listbox();

    // At least 1.
    int ColumnCount() const { return columnCount_; }
    void setColumnCount(int columns);

    int ListCount() const { return static_cast<int>(rows_.size()); }
    // The text of the row's first column.
    String List(int row) const;
    String Cell(int row, int column) const;
    void setCell(int row, int column, const String& text);
    // Adds a row at the end with `text` in its first column; the selection stays.
    void AddRow(const String& text);

    // The selected row; -1 when none.
    int ListIndex() const { return listIndex_; }
    // Selects a row; -1 selects none.
    void setListIndex(int row);
    // The first column of the selected row; empty when none is selected.
    String Text() const;

private:
    void checkRow(int row) const;
    void checkColumn(int column) const;
    void showSelection();

    std::vector<std::vector<String>> rows_;
    int columnCount_ = 1;
    int listIndex_ = -1;
};

}  // namespace pf
