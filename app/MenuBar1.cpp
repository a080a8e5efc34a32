/*
 * Builds the menu bar from constant tables of item designs: the constructor fills the File menu,
 * then the Edit menu, each time appending a top-level item and then its entries beneath it. A
 * single instance is made on the first call to MenuBar1() and shared afterwards.
 */
#include "app/MenuBar1.h"

#include "platform/gui/QuitMenuItem.h"

namespace {

struct ItemDesign {
    const char* name;
    const char* text;
    const char* shortcut;
    bool quit;
};

constexpr ItemDesign kFileMenu{"FileMenu", "File", "", false};
constexpr ItemDesign kFileItems[] = {
    {"FileResetalldata", "Reset all data...", "", false},
    {"FileQuit", "Quit", "Cmd+Q", true},
};

constexpr ItemDesign kEditMenu{"EditMenu", "Edit", "", false};
constexpr ItemDesign kEditItems[] = {
    {"EditUndo", "Undo", "Cmd+Z", false},   {"UntitledMenu1", "-", "", false},
    {"EditCut", "Cut", "Cmd+X", false},     {"EditCopy", "Copy", "Cmd+C", false},
    {"EditPaste", "Paste", "Cmd+V", false}, {"EditClear", "Clear", "", false},
    {"UntitledMenu0", "-", "", false},      {"EditSelectAll", "Select all", "Cmd+A", false},
};

pf::Ref<pf::MenuItem> makeItem(const ItemDesign& d) {
    // Only the design marked quit becomes a QuitMenuItem; every other entry is a plain MenuItem.
    pf::Ref<pf::MenuItem> item =
        d.quit ? pf::Ref<pf::MenuItem>(pf::make<pf::QuitMenuItem>()) : pf::make<pf::MenuItem>();
    item->Name = d.name;
    item->AutoEnable = true;
    item->Text = d.text;
    item->KeyboardShortcut = d.shortcut;
    return item;
}

}  // namespace

MenuBar1::MenuBar1() {
    // The qualified calls always run this class's own versions, never an override.
    MenuBar1::Untitled0();
    MenuBar1::Untitled1();
}

void MenuBar1::Untitled0() {
    // The menu must be appended first, because Child looks it up by its Name to receive each
    // entry.
    Append(makeItem(kFileMenu));
    for (const ItemDesign& d : kFileItems)
        Child(kFileMenu.name)->Append(makeItem(d));
}

void MenuBar1::Untitled1() {
    Append(makeItem(kEditMenu));
    for (const ItemDesign& d : kEditItems)
        Child(kEditMenu.name)->Append(makeItem(d));
}

pf::Ref<class MenuBar1> MenuBar1() {
    // A function-local static is made once, on the first call, and every later call returns the
    // same instance.
    static pf::Ref<class MenuBar1> instance = pf::make<class MenuBar1>();
    return instance;
}
