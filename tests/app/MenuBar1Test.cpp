/*
 * Checks the menu bar that MenuBar1 builds. There must be exactly two menus, File and Edit, with
 * each item's name, text, shortcut and auto-enable flag, separators at fixed places, and FileQuit
 * as the only quit item. Nested items must also be found by name from the bar.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MenuBar1.h"

namespace {

struct Expected {
    const char* name;
    const char* text;
    const char* shortcut;
};

TEST(MenuBar1, FileThenEditWithTheirItemsInOrder) {
    auto bar = MenuBar1();
    // Two calls are expected to compare equal.
    EXPECT_EQ(bar, MenuBar1());
    ASSERT_EQ(bar->Count(), 2);

    // An ASSERT inside this lambda leaves only the lambda. On a count mismatch the item checks are
    // skipped, but the test goes on.
    const auto check = [](const pf::Ref<pf::MenuItem>& menu, const std::vector<Expected>& items) {
        ASSERT_EQ(menu->Count(), static_cast<int32_t>(items.size()));
        for (int32_t i = 0; i < menu->Count(); ++i) {
            // Each expectation streams the item's name so that a failure says which item broke.
            const Expected& e = items[static_cast<std::size_t>(i)];
            auto item = menu->Item(i);
            EXPECT_EQ(item->Name.str(), e.name);
            EXPECT_EQ(item->Text.str(), e.text) << e.name;
            EXPECT_EQ(item->KeyboardShortcut.str(), e.shortcut) << e.name;
            EXPECT_TRUE(item->AutoEnable) << e.name;
            EXPECT_EQ(item->IsQuitItem(), std::string(e.name) == "FileQuit") << e.name;
        }
    };
    auto file = bar->Item(0);
    EXPECT_EQ(file->Name, "FileMenu");
    EXPECT_EQ(file->Text, "File");
    EXPECT_TRUE(file->KeyboardShortcut.isEmpty());
    check(file, {{"FileResetalldata", "Reset all data...", ""}, {"FileQuit", "Quit", "Cmd+Q"}});

    auto edit = bar->Item(1);
    EXPECT_EQ(edit->Name, "EditMenu");
    EXPECT_EQ(edit->Text, "Edit");
    check(edit, {{"EditUndo", "Undo", "Cmd+Z"},
                 {"UntitledMenu1", "-", ""},
                 {"EditCut", "Cut", "Cmd+X"},
                 {"EditCopy", "Copy", "Cmd+C"},
                 {"EditPaste", "Paste", "Cmd+V"},
                 {"EditClear", "Clear", ""},
                 {"UntitledMenu0", "-", ""},
                 {"EditSelectAll", "Select all", "Cmd+A"}});
    // Separators are items whose text is "-"; the two are at indexes 1 and 6.
    EXPECT_TRUE(edit->Item(1)->IsSeparator());
    EXPECT_TRUE(edit->Item(6)->IsSeparator());
}

TEST(MenuBar1, ItemsAreFoundByNameThroughTheTree) {
    auto bar = MenuBar1();
    ASSERT_FALSE(bar->FindItem("FileResetalldata").isNil());
    // FindItem reaches into the submenus and answers the same item as walking Child and Item by
    // hand.
    EXPECT_EQ(bar->FindItem("FileResetalldata"), bar->Child("FileMenu")->Item(0));
    EXPECT_EQ(bar->FindItem("EditSelectAll"), bar->Child("EditMenu")->Item(7));
}

}  // namespace
