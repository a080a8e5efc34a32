/*
 * Tests storing GUI control state in plistDict nodes and restoring it. Form places named controls,
 * each with an index, on one window. List and pop-up menu entries are keyed Name.Index and held as
 * a dict with default, the text of the selected row, and elements, an array of strings, or of
 * arrays for rows with several columns. String lists go through SetList, GetList and AppendList,
 * which take element ranges and a base offset; text, check-box and radio controls map to one
 * string or boolean entry keyed by the control's name. Type mismatches and appends to non-arrays
 * are reported through the document's error fields.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gui/CheckBox.h"
#include "platform/gui/EditField.h"
#include "platform/gui/Listbox.h"
#include "platform/gui/PopupMenu.h"
#include "platform/gui/RadioButton.h"
#include "platform/gui/StaticText.h"
#include "platform/gui/TextField.h"
#include "platform/gui/Window.h"
#include "plist/plist.h"
#include "plist/plistDict.h"
#include "tests/plist/PlistTestSupport.h"

namespace {

using plisttest::describe;
using plisttest::newNode;
using plisttest::openBody;

// Controls placed on one window, as the platform layer names them.
class Form {
public:
    Form() : window_(pf::make<pf::Window>()) {}

    // The index is set before the control joins the window; list keys include it, and the default
    // -1 appears as Name.-1.
    template <class T>
    pf::Ref<T> add(const char* name, int index = -1) {
        auto control = pf::make<T>();
        control->setIndex(index);
        window_->addControl(control, name);
        return control;
    }

private:
    pf::Ref<pf::Window> window_;
};

// Joins the cells of each row with |, so a row whose second cell is empty reads as x|.
std::vector<std::string> rowsOf(const pf::Listbox& list) {
    std::vector<std::string> rows;
    for (int r = 0; r < list.ListCount(); ++r) {
        std::string row;
        for (int c = 0; c < list.ColumnCount(); ++c)
            row += (c ? "|" : "") + list.Cell(r, c).str();
        rows.push_back(row);
    }
    return rows;
}

// Builds a pf::Array from literals so a list can be passed to SetList and AppendList.
pf::Array<pf::String> strings(std::initializer_list<const char*> items) {
    pf::Array<pf::String> out;
    for (const char* s : items)
        out.Append(s);
    return out;
}

// Converts a pf::Array back to std::string values so EXPECT_EQ can compare it with a vector.
std::vector<std::string> texts(const pf::Array<pf::String>& items) {
    std::vector<std::string> out;
    for (const auto& s : items)
        out.push_back(s.str());
    return out;
}

// ---------------------------------------------------------------------------------------------
// Lists and pop-up menus

TEST(plistControlsList, KeysAreNameDotIndex) {
    Form form;
    auto results = form.add<pf::Listbox>("Results", 3);
    auto single = form.add<pf::Listbox>("Single");
    auto menu = form.add<pf::PopupMenu>("Menu", 0);
    auto node = newNode();
    node->SetListbox(*results);
    node->SetListbox(*single);
    node->SetPopup(*menu);
    // The list key is the control's name, a dot and its index.
    EXPECT_TRUE(node->Exists("Results.3"));
    EXPECT_TRUE(node->Exists("Single.-1"));
    EXPECT_TRUE(node->Exists("Menu.0"));
    // Storing a control's state does not mark its key in searched.
    EXPECT_FALSE(node->searched.Value("Results.3"));
}

TEST(plistControlsList, AnEmptyListStoresItsDefaultAndNoElements) {
    Form form;
    auto list = form.add<pf::Listbox>("L", 0);
    auto node = newNode();
    node->SetListbox(*list);
    // For an empty list, default is the empty string and elements is an empty array.
    EXPECT_EQ(describe(*node), "{L.0:dict{default:string=;elements:array[];};}");
    node->GetListbox(*list, true);
    EXPECT_EQ(list->ListCount(), 0);

    // Restoring from a node without the entry stores the list first.
    auto fresh = newNode();
    // Restoring into a node that lacks the entry stores the control's current state first.
    fresh->GetListbox(*list, true);
    EXPECT_EQ(describe(*fresh), "{L.0:dict{default:string=;elements:array[];};}");
    EXPECT_EQ(list->ListCount(), 0);
}

TEST(plistControlsList, StoringTwiceKeepsTheSecondState) {
    Form form;
    auto list = form.add<pf::Listbox>("L", 0);
    auto node = newNode();
    list->AddRow("a");
    node->SetListbox(*list);
    list->AddRow("b");
    list->setListIndex(1);
    node->SetListbox(*list);
    // The second SetListbox replaces the record, and list index 1 makes b the default.
    EXPECT_EQ(describe(*node),
              "{L.0:dict{default:string=b;elements:array[0:string=a;1:string=b;];};}");
}

TEST(plistControlsList, ThreeColumnsRestoredIntoTwo) {
    Form form;
    auto wide = form.add<pf::Listbox>("Table", 1);
    wide->setColumnCount(3);
    for (const char* row : {"a", "b"}) {
        wide->AddRow(row);
        const int r = wide->ListCount() - 1;
        wide->setCell(r, 1, std::string(row) + "1");
        wide->setCell(r, 2, std::string(row) + "2");
    }
    wide->setListIndex(1);
    auto doc = openBody({});
    doc->root()->SetListbox(*wide);
    // With three columns, each row is stored as an array of its cells.
    EXPECT_EQ(describe(*doc->root()->child("Table.1")),
              "{default:string=b;elements:array[0:array[0:string=a;1:string=a1;2:string=a2;];"
              "1:array[0:string=b;1:string=b1;2:string=b2;];];}");

    // Through a file, into a list of two columns of another window.
    ASSERT_TRUE(doc->Save());
    auto again = plisttest::open(doc->savePath);
    Form other;
    auto narrow = other.add<pf::Listbox>("Table", 1);
    narrow->setColumnCount(2);
    again->root()->GetListbox(*narrow, true);
    // Reading into two columns keeps the first two cells of each row and drops the third; default
    // b selects row 1 again.
    EXPECT_EQ(rowsOf(*narrow), (std::vector<std::string>{"a|a1", "b|b1"}));
    EXPECT_EQ(narrow->ListIndex(), 1);
}

TEST(plistControlsList, OneColumnRowsIntoSeveralColumnsAndBack) {
    Form form;
    auto single = form.add<pf::Listbox>("L", 0);
    single->AddRow("x");
    auto node = newNode();
    node->SetListbox(*single);
    auto wide = Form().add<pf::Listbox>("L", 0);
    wide->setColumnCount(2);
    node->GetListbox(*wide, false);
    // The one stored cell fills the first column, and the second column is left empty.
    EXPECT_EQ(rowsOf(*wide), (std::vector<std::string>{"x|"}));

    // Array rows into one column: empty rows, the error stays recorded.
    auto doc = openBody({});
    Form many;
    auto table = many.add<pf::Listbox>("T", 0);
    table->setColumnCount(2);
    table->AddRow("a");
    doc->root()->SetListbox(*table);
    auto one = Form().add<pf::Listbox>("T", 0);
    // The error is left in the document after the read.
    doc->root()->GetListbox(*one, false);
    EXPECT_EQ(rowsOf(*one), (std::vector<std::string>{""}));
    EXPECT_TRUE(doc->error);
    EXPECT_EQ(doc->errorMessage.str(), "Key 0 does not exist");
}

TEST(plistControlsList, SelectingTheDefault) {
    auto doc =
        openBody({"<key>L.0</key>", "<dict>", "<key>default</key>", "<string>b</string>",
                  "<key>elements</key>", "<array>", "<string>a</string>", "<string>B</string>",
                  "<string>c</string>", "<string>b</string>", "</array>", "</dict>"});
    Form form;
    auto list = form.add<pf::Listbox>("L", 0);
    doc->root()->GetListbox(*list, false);
    EXPECT_EQ(list->ListCount(), 4);
    // Without select, the four rows are loaded and no row is selected.
    EXPECT_EQ(list->ListIndex(), -1);

    auto chosen = Form().add<pf::Listbox>("L", 0);
    doc->root()->GetListbox(*chosen, true);
    // With select, default b picks row 3, not B at row 1.
    EXPECT_EQ(chosen->ListIndex(), 3);
}

TEST(plistControlsList, RestoringIntoAListThatHasRowsAddsAfterThem) {
    auto node = newNode();
    Form form;
    auto stored = form.add<pf::Listbox>("T", 0);
    stored->setColumnCount(2);
    stored->AddRow("a");
    stored->setCell(0, 1, "a1");
    stored->setListIndex(0);
    node->SetListbox(*stored);

    auto target = Form().add<pf::Listbox>("T", 0);
    target->setColumnCount(2);
    target->AddRow("old");
    target->setCell(0, 1, "old1");
    node->GetListbox(*target, true);
    // Restored rows are added after the rows already present, so the stored selection 0 becomes 1.
    EXPECT_EQ(rowsOf(*target), (std::vector<std::string>{"old|old1", "a|a1"}));
    EXPECT_EQ(target->ListIndex(), 1);
}

TEST(plistControlsList, AReadThatAddsElementsEnds) {
    // "elements" as a dict with other keys: every read of a missing number stores it.
    auto doc = openBody({"<key>L.0</key>", "<dict>", "<key>elements</key>", "<dict>",
                         "<key>x</key>", "<string>1</string>", "<key>y</key>", "<string>2</string>",
                         "</dict>", "</dict>"});
    Form form;
    auto list = form.add<pf::Listbox>("L", 0);
    doc->root()->GetListbox(*list, true);
    // The list reads keys 0 and 1 from a dict of two entries; both are missing, so both rows are
    // empty and the dict grows to four entries.
    EXPECT_EQ(rowsOf(*list), (std::vector<std::string>{"", ""}));
    auto menu = form.add<pf::PopupMenu>("L", 0);
    doc->root()->GetPopup(*menu, true);
    // The menu then counts four entries and reads keys 0 to 3, which stores 2 and 3 as well.
    EXPECT_EQ(menu->ListCount(), 4);

    pf::Array<pf::String> items;
    doc->root()->child("L.0")->GetList("elements", items, 0);
    // By now the dict holds six entries, so GetList returns six items.
    EXPECT_EQ(items.Count(), 6);
}

TEST(plistControlsList, PopupMenuStoredAndRestored) {
    Form form;
    auto menu = form.add<pf::PopupMenu>("Language", 2);
    for (const char* item : {"EN", "IT", "DE"})
        menu->AddRow(item);
    menu->setListIndex(1);
    auto node = newNode();
    node->SetPopup(*menu);
    EXPECT_EQ(describe(*node),
              "{Language.2:dict{default:string=IT;elements:array[0:string=EN;1:string=IT;"
              "2:string=DE;];};}");
    auto restored = Form().add<pf::PopupMenu>("Language", 2);
    node->GetPopup(*restored, true);
    EXPECT_EQ(restored->ListCount(), 3);
    EXPECT_EQ(restored->ListIndex(), 1);
    // Text shows the item at the restored selection.
    EXPECT_EQ(restored->Text().str(), "IT");
    auto unselected = Form().add<pf::PopupMenu>("Language", 2);
    node->GetPopup(*unselected, false);
    // With select false, the items are restored but none is selected.
    EXPECT_EQ(unselected->ListIndex(), -1);
}

TEST(plistControlsList, AppendingFormsNeedAnArray) {
    Form form;
    auto list = form.add<pf::Listbox>("L", 0);
    list->AddRow("a");
    auto menu = form.add<pf::PopupMenu>("M", 0);
    auto doc = openBody({"<key>prefs</key>", "<dict/>", "<key>list</key>", "<array/>"});
    auto prefs = doc->root()->child("prefs");
    prefs->AppendListbox(*list);
    EXPECT_EQ(doc->errorMessage.str(), "prefs is not an array");
    prefs->AppendPopup(*menu);
    EXPECT_EQ(doc->errorMessage.str(), "prefs is not an array");
    prefs->AppendList(strings({"x"}), 0, 0);
    EXPECT_EQ(doc->errorMessage.str(), "prefs is not an array");
    // All three refused appends leave prefs empty.
    EXPECT_EQ(prefs->count(), 0);

    auto array = doc->root()->child("list");
    array->AppendListbox(*list);
    array->AppendListbox(*list);
    array->AppendPopup(*menu);
    // Appending the same list twice leaves one record under L.0, so the array ends with two
    // entries, L.0 and M.0.
    EXPECT_EQ(array->count(), 2);
    EXPECT_EQ(array->GetType("L.0").str(), "dict");
    EXPECT_EQ(array->GetType("M.0").str(), "dict");
}

// ---------------------------------------------------------------------------------------------
// String lists

TEST(plistControlsStringList, SetListRanges) {
    struct Case {
        int32_t first;
        int32_t last;
        std::vector<std::string> stored;
    };
    const std::vector<Case> cases = {
        {1, 5, {"b", "c"}}, {7, 9, {"a", "b", "c"}}, {2, 1, {}}, {0, 2, {"a", "b", "c"}}};
    for (const auto& c : cases) {
        auto node = newNode();
        node->SetList("k", strings({"a", "b", "c"}), c.first, c.last);
        pf::Array<pf::String> read;
        node->GetList("k", read, 0);
        EXPECT_EQ(texts(read), c.stored) << c.first << ".." << c.last;
        EXPECT_TRUE(node->child("k")->isArray);
    }
    auto node = newNode();
    node->SetList("k", strings({"old"}), 0, 0);
    node->SetList("k", pf::Array<pf::String>(), 0, 3);
    // An empty list replaces the old content with an empty array.
    EXPECT_EQ(describe(*node), "{k:array[];}");
}

TEST(plistControlsStringList, SetListOnAnArrayKeepsTheElementsNumbered) {
    auto doc = openBody({"<key>list</key>", "<array>", "<string>a</string>", "<string>b</string>",
                         "<string>c</string>", "</array>"});
    auto array = doc->root()->child("list");
    // On an array node, key 1 names an existing element, which is replaced in place.
    array->SetList("1", strings({"x", "y"}), 0, 1);
    EXPECT_FALSE(doc->error);
    const std::string replaced = "[0:string=a;1:array[0:string=x;1:string=y;];2:string=c;]";
    EXPECT_EQ(describe(*array), replaced);
    // Memory and file agree.
    ASSERT_TRUE(doc->Save());
    EXPECT_EQ(describe(*plisttest::open(doc->savePath)->root()->child("list")), replaced);

    // The next number appends; any other key is refused.
    array->SetList("3", strings({"z"}), 0, 0);
    EXPECT_FALSE(doc->error);
    EXPECT_EQ(array->indexOf, 3);
    const std::string appended =
        "[0:string=a;1:array[0:string=x;1:string=y;];2:string=c;"
        "3:array[0:string=z;];]";
    EXPECT_EQ(describe(*array), appended);
    // 7 skips numbers, x is no number, -1 is negative and 01 has a leading zero; each is refused
    // and the array stays as it was.
    for (const char* key : {"7", "x", "-1", "01"}) {
        SCOPED_TRACE(key);
        array->SetList(key, strings({"w"}), 0, 0);
        EXPECT_TRUE(doc->error);
        EXPECT_EQ(doc->errorMessage.str(), "Subscript out of range");
        EXPECT_EQ(describe(*array), appended);
    }
}

TEST(plistControlsStringList, GetListWithABase) {
    auto node = newNode();
    node->SetList("k", strings({"a", "b", "c"}), 0, 2);
    pf::Array<pf::String> items = strings({"replaced"});
    // GetList replaces what the target array held before the call.
    node->GetList("k", items, 0);
    EXPECT_EQ(texts(items), (std::vector<std::string>{"a", "b", "c"}));
    node->GetList("k", items, 1);
    // Base 1 puts one empty string before the stored elements.
    EXPECT_EQ(texts(items), (std::vector<std::string>{"", "a", "b", "c"}));
    node->GetList("missing", items, 0);
    // A missing key gives an empty result.
    EXPECT_TRUE(items.isEmpty());
    node->GetList("other", items, 5);
    // With base 5 and nothing stored, the result is a single empty string.
    EXPECT_EQ(texts(items), (std::vector<std::string>{""}));
    // GetList created the missing key as an empty dict, not as an array.
    EXPECT_EQ(node->GetType("missing").str(), "dict");
    EXPECT_EQ(node->child("missing")->count(), 0);
}

TEST(plistControlsStringList, AppendList) {
    auto array = newNode(true);
    array->AppendString("first");
    array->AppendList(strings({"x", "y", "z"}), 0, 1);
    // The range 0..1 becomes a nested array at index 1, after the string at 0.
    EXPECT_EQ(describe(*array), "[0:string=first;1:array[0:string=x;1:string=y;];]");
}

// ---------------------------------------------------------------------------------------------
// Single-value controls

TEST(plistControlsSingle, TextsAreStoredAndRestored) {
    Form form;
    auto field = form.add<pf::TextField>("Proxy");
    auto edit = form.add<pf::EditField>("Notes");
    auto label = form.add<pf::StaticText>("Title");
    field->setText("host");
    edit->setText("one\ntwo");
    label->setText("Caption");
    auto node = newNode();
    node->SetTextField(*field);
    node->SetEditField(*edit);
    node->SetStaticText(*label);
    // describe writes the newline in Notes as a backslash and n.
    EXPECT_EQ(describe(*node), "{Proxy:string=host;Notes:string=one\\ntwo;Title:string=Caption;}");
    field->setText("");
    edit->setText("");
    label->setText("");
    node->GetTextField(*field);
    node->GetEditField(*edit);
    node->GetStaticText(*label);
    EXPECT_EQ(field->Text().str(), "host");
    EXPECT_EQ(edit->Text().str(), "one\ntwo");
    EXPECT_EQ(label->Text().str(), "Caption");
}

TEST(plistControlsSingle, ATextFieldRestoresEntitiesDecoded) {
    auto doc = openBody({"<key>Field</key>", "<string>Tom &amp; Jerry</string>"});
    Form form;
    auto field = form.add<pf::TextField>("Field");
    doc->root()->GetTextField(*field);
    // The stored &amp; is decoded when it is placed in the field.
    EXPECT_EQ(field->Text().str(), "Tom & Jerry");
}

TEST(plistControlsSingle, BooleansAreStoredAndRestored) {
    Form form;
    auto box = form.add<pf::CheckBox>("Debug", 0);
    auto radio = form.add<pf::RadioButton>("Choice");
    auto node = newNode();
    // Missing entries: the present values are stored and kept.
    box->setValue(true);
    // On missing keys, GetCheckbox and GetRadio store the controls' present values, true and
    // false, and leave the controls unchanged.
    node->GetCheckbox(*box);
    node->GetRadio(*radio);
    EXPECT_TRUE(box->Value());
    EXPECT_FALSE(radio->Value());
    EXPECT_EQ(describe(*node), "{Debug:boolean=true;Choice:boolean=false;}");

    radio->setValue(true);
    node->SetRadio(*radio);
    box->setValue(false);
    node->SetCheckbox(*box);
    radio->setValue(false);
    box->setValue(true);
    node->GetRadio(*radio);
    node->GetCheckbox(*box);
    // The reads restore the values stored last, overriding what the controls held just before.
    EXPECT_TRUE(radio->Value());
    EXPECT_FALSE(box->Value());
}

TEST(plistControlsSingle, ABooleanFromAnotherTypeIsFalse) {
    auto doc = openBody({"<key>Debug</key>", "<string>true</string>"});
    Form form;
    auto box = form.add<pf::CheckBox>("Debug");
    box->setValue(true);
    doc->root()->GetCheckbox(*box);
    // A string that reads true is not a boolean, so the box becomes false and the mismatch is
    // recorded.
    EXPECT_FALSE(box->Value());
    EXPECT_EQ(doc->errorMessage.str(), "Type Mismatch: Debug is a string");
    doc->root()->SetCheckbox(*box);
    EXPECT_EQ(doc->errorMessage.str(), "Type Mismatch: Debug is a string");
    // SetCheckbox on the mismatched key leaves the string entry as it was.
    EXPECT_EQ(doc->root()->values.Value("Debug").str(), "true");
}

}  // namespace
