// The parts of a property-list node that need the widget layer: the dump to the clipboard, a
// window's title and bounds, and the state of standard controls.
#include "plist/plistDict.h"

#include <string>

#include "platform/core/Number.h"
#include "platform/gui/CheckBox.h"
#include "platform/gui/EditField.h"
#include "platform/gui/Listbox.h"
#include "platform/gui/PopupMenu.h"
#include "platform/gui/RadioButton.h"
#include "platform/gui/StaticText.h"
#include "platform/gui/System.h"
#include "platform/gui/TextField.h"
#include "platform/gui/Window.h"

namespace {

using pf::String;

// Name and index give each control of a control set its own record, as "Colors.2" for the control
// named Colors at index 2.
String listKey(const pf::RectControl& control) {
    return control.Name() + "." + pf::Str(static_cast<int32_t>(control.Index()));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Dump

void plistDict::Dump(int32_t level) {
    std::string text = dumpText(level);
    // Nothing is done for empty text; otherwise the dump is added after the clipboard's current
    // text, not in its place.
    if (text.empty()) return;
    pf::System::setClipboardText(pf::System::clipboardText() + String(std::move(text)));
}

// ---------------------------------------------------------------------------------------------
// Windows

void plistDict::storeWindow(plistDict& node, pf::Window& window) {
    node.SetString("windowName", window.Title());
    // The title is stored even when no WindowPos record can be had; the bounds are then left out.
    plistDict* bounds = node.recordNode("WindowPos");
    if (!bounds) return;
    bounds->SetInteger("left", window.Left());
    bounds->SetInteger("top", window.Top());
    bounds->SetInteger("width", window.Width());
    bounds->SetInteger("height", window.Height());
}

void plistDict::SetWindow(const String& key, pf::Window& window) {
    plistDict* node = recordNode(key);
    if (!node) return;
    searched.setValue(key, false);
    storeWindow(*node, window);
}

void plistDict::GetWindow(const String& key, pf::Window& window) {
    // A key not yet stored is first written from the window itself, so a first call reads back the
    // window's own title and bounds.
    if (!Exists(key)) SetWindow(key, window);
    plistDict* node = recordNode(key);
    if (!node) return;
    window.setTitle(node->GetString("windowName"));
    plistDict* bounds = node->recordNode("WindowPos");
    if (!bounds) return;
    // Each value reaches the window before the next one is read.
    window.setLeft(bounds->GetInteger("left"));
    window.setTop(bounds->GetInteger("top"));
    window.setWidth(bounds->GetInteger("width"));
    window.setHeight(bounds->GetInteger("height"));
}

void plistDict::AppendWindow(pf::Window& window) {
    if (!CheckArray()) return;
    // AppendDict leaves the new element's number in indexOf, which names its child node.
    AppendDict();
    if (plistDict* element = childNamed(pf::Str(indexOf))) storeWindow(*element, window);
}

// ---------------------------------------------------------------------------------------------
// Control bindings

void plistDict::SetListbox(pf::Listbox& list) {
    plistDict* node = freshRecord(listKey(list));
    if (!node) return;
    // "default" keeps the selected text and "elements" each row; without the elements array only
    // the default is stored.
    node->SetString("default", list.Text());
    if (!node->AddArray("elements")) return;
    plistDict* elements = node->childNamed("elements");
    const int32_t rows = list.ListCount();
    const int32_t columns = list.ColumnCount();
    for (int32_t row = 0; row < rows; ++row) {
        // A list of at most one column stores each row as a string; wider lists store each row as
        // an array of its cells, in column order.
        if (columns <= 1) {
            elements->AppendString(list.List(row));
            continue;
        }
        elements->AppendArray();
        // indexOf after AppendArray names the row just added.
        plistDict* element = elements->childNamed(pf::Str(elements->indexOf));
        for (int32_t column = 0; column < columns; ++column)
            element->AppendString(list.Cell(row, column));
    }
}

void plistDict::SetPopup(pf::PopupMenu& menu) {
    plistDict* node = freshRecord(listKey(menu));
    if (!node) return;
    node->SetString("default", menu.Text());
    if (!node->AddArray("elements")) return;
    plistDict* elements = node->childNamed("elements");
    const int32_t items = menu.ListCount();
    for (int32_t i = 0; i < items; ++i)
        elements->AppendString(menu.List(i));
}

void plistDict::GetListbox(pf::Listbox& list, bool selectDefault) {
    const String key = listKey(list);
    // The rows are added after any the list already holds; a missing record is first stored from
    // the list itself.
    if (!Exists(key)) SetListbox(list);
    plistDict* node = recordNode(key);
    if (!node) return;
    const String defaultText = node->GetString("default");
    plistDict* elements = node->recordNode("elements");
    if (!elements) return;
    // Taken once: reading a missing element stores it and raises the count.
    const int32_t rows = elements->count();
    const int32_t columns = list.ColumnCount();
    for (int32_t row = 0; row < rows; ++row) {
        const String rowKey = pf::Str(row);
        if (columns <= 1) {
            list.AddRow(elements->GetString(rowKey));
        } else {
            list.AddRow(String());
            const int32_t at = list.ListCount() - 1;
            // Cells are set only up to the smaller of the stored cell count and the list's column
            // count.
            if (pf::Ref<plistDict> element = elements->index(row)) {
                const int32_t stored = element->count();
                for (int32_t column = 0; column < stored && column < columns; ++column)
                    list.setCell(at, column, element->GetString(pf::Str(column)));
            } else {
                // A row stored from a one-column list fills the first column.
                list.setCell(at, 0, elements->GetString(rowKey));
            }
        }
        // The row just added, wherever it stands in the list.
        const int32_t added = list.ListCount() - 1;
        // Each row whose text equals the default becomes the selection, so the last such row wins.
        if (selectDefault && list.List(added) == defaultText) list.setListIndex(added);
    }
}

void plistDict::GetPopup(pf::PopupMenu& menu, bool selectDefault) {
    const String key = listKey(menu);
    if (!Exists(key)) SetPopup(menu);
    plistDict* node = recordNode(key);
    if (!node) return;
    const String defaultText = node->GetString("default");
    plistDict* elements = node->recordNode("elements");
    if (!elements) return;
    const int32_t items = elements->count();
    for (int32_t i = 0; i < items; ++i) {
        const String text = elements->GetString(pf::Str(i));
        menu.AddRow(text);
        // As with the list box, the last item matching the default ends up selected.
        if (selectDefault && text == defaultText) menu.setListIndex(menu.ListCount() - 1);
    }
}

void plistDict::AppendListbox(pf::Listbox& list) {
    // Runs only when this node is an array; the record then goes under the control's key, as
    // SetListbox stores it.
    if (CheckArray()) SetListbox(list);
}

void plistDict::AppendPopup(pf::PopupMenu& menu) {
    if (CheckArray()) SetPopup(menu);
}

void plistDict::SetEditField(pf::EditField& field) {
    SetString(field.Name(), field.Text());
}

void plistDict::GetEditField(pf::EditField& field) {
    // The field's current text is passed as the fallback value for a key with nothing stored.
    field.setText(GetString(field.Name(), field.Text()));
}

void plistDict::GetCheckbox(pf::CheckBox& box) {
    // The box's current value is the fallback, as for the text controls.
    box.setValue(GetBoolean(box.Name(), box.Value()));
}

void plistDict::SetCheckbox(pf::CheckBox& box) {
    SetBoolean(box.Name(), box.Value());
}

void plistDict::SetStaticText(pf::StaticText& label) {
    SetString(label.Name(), label.Text());
}

void plistDict::GetStaticText(pf::StaticText& label) {
    label.setText(GetString(label.Name(), label.Text()));
}

void plistDict::SetRadio(pf::RadioButton& radio) {
    SetBoolean(radio.Name(), radio.Value());
}

void plistDict::GetRadio(pf::RadioButton& radio) {
    radio.setValue(GetBoolean(radio.Name(), radio.Value()));
}

void plistDict::GetTextField(pf::TextField& field) {
    field.setText(GetString(field.Name(), field.Text()));
}

void plistDict::SetTextField(pf::TextField& field) {
    SetString(field.Name(), field.Text());
}
