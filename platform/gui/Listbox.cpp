/*
 * Keeps the rows as vectors of cell strings and mirrors each row as a top-level item of a
 * QTreeWidget. A user's selection reaches listIndex_ only through the widget's signal. The layer's
 * own changes run under a QSignalBlocker and then push listIndex_ back through showSelection.
 * Where tree() yields null, only the stored rows and the index change.
 */
#include "platform/gui/Listbox.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <QStringList>
#include <QTreeWidget>

#include "platform/core/Exception.h"
#include "platform/gui/NativeBridge.h"

namespace pf {

namespace {
QTreeWidget* tree(const Listbox& l) {
    return static_cast<QTreeWidget*>(detail::NativeBridge::widget(l));
}
}  // namespace

Listbox::Listbox() {
    auto* w = new QTreeWidget;
    w->setRootIsDecorated(false);
    w->setHeaderHidden(true);
    w->setColumnCount(columnCount_);
    w->setSelectionMode(QAbstractItemView::SingleSelection);
    // Only the user's choices arrive here; the layer's own changes block the signal.
    QObject::connect(w, &QTreeWidget::itemSelectionChanged, [this, w] {
        const QList<QTreeWidgetItem*> selected = w->selectedItems();
        // Maps the selected item back to its row position; an emptied selection gives -1.
        listIndex_ = selected.isEmpty() ? -1 : w->indexOfTopLevelItem(selected.first());
    });
    detail::NativeBridge::adopt(*this, w);
}

void Listbox::setColumnCount(int columns) {
    // Zero or negative counts become 1. Stored cells past a smaller count stay, but Cell rejects
    // them until the count grows again.
    columnCount_ = columns < 1 ? 1 : columns;
    if (auto* w = tree(*this)) w->setColumnCount(columnCount_);
}

void Listbox::checkRow(int row) const {
    if (row < 0 || row >= ListCount()) throw OutOfBoundsException();
}

void Listbox::checkColumn(int column) const {
    if (column < 0 || column >= columnCount_) throw OutOfBoundsException();
}

String Listbox::List(int row) const {
    return Cell(row, 0);
}

String Listbox::Cell(int row, int column) const {
    checkRow(row);
    checkColumn(column);
    const auto& cells = rows_[static_cast<std::size_t>(row)];
    const auto c = static_cast<std::size_t>(column);
    // Rows hold only the cells written so far: after setColumnCount(3) and AddRow("a"), Cell(0, 2)
    // finds one stored cell and returns empty.
    return c < cells.size() ? cells[c] : String();
}

void Listbox::setCell(int row, int column, const String& text) {
    checkRow(row);
    checkColumn(column);
    auto& cells = rows_[static_cast<std::size_t>(row)];
    const auto c = static_cast<std::size_t>(column);
    if (cells.size() <= c) cells.resize(c + 1);
    cells[c] = text;
    if (auto* w = tree(*this)) {
        if (QTreeWidgetItem* item = w->topLevelItem(row))
            item->setText(column, detail::NativeBridge::toQString(text));
    }
}

void Listbox::AddRow(const String& text) {
    rows_.push_back({text});
    if (auto* w = tree(*this)) {
        const QSignalBlocker quiet(w);
        w->addTopLevelItem(new QTreeWidgetItem(QStringList{detail::NativeBridge::toQString(text)}));
        showSelection();
    }
}

void Listbox::setListIndex(int row) {
    if (row != -1) checkRow(row);
    listIndex_ = row;
    showSelection();
}

void Listbox::showSelection() {
    auto* w = tree(*this);
    if (!w) return;
    // Blocking matters here: clearSelection would otherwise fire the selection handler and reset
    // listIndex_ to -1 before the row is reselected.
    const QSignalBlocker quiet(w);
    w->clearSelection();
    if (QTreeWidgetItem* item = listIndex_ >= 0 ? w->topLevelItem(listIndex_) : nullptr) {
        item->setSelected(true);
        w->setCurrentItem(item);
    }
}

String Listbox::Text() const {
    return listIndex_ >= 0 ? List(listIndex_) : String();
}

}  // namespace pf
