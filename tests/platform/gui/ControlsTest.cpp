/*
 * Covers buttons, text controls, lists and System services. Each test places a fresh control on a
 * window so that it has a widget. It then checks that setters reach the widget, that user actions
 * on the widget, reached through GuiProbe, raise the control's events, and which changes raise
 * none. The System tests route URL opening through a hook, which receives each accepted URL
 * unchanged and nothing for a rejected one.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <QAbstractButton>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTreeWidget>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Exception.h"
#include "platform/gui/Application.h"
#include "platform/gui/BevelButton.h"
#include "platform/gui/CheckBox.h"
#include "platform/gui/EditField.h"
#include "platform/gui/Listbox.h"
#include "platform/gui/PopupMenu.h"
#include "platform/gui/RadioButton.h"
#include "platform/gui/StaticText.h"
#include "platform/gui/System.h"
#include "platform/gui/TextArea.h"
#include "platform/gui/TextField.h"
#include "platform/gui/Window.h"
#include "tests/support/GuiProbe.h"

namespace {

using pf::testsupport::GuiProbe;

template <class T>
pf::Ref<T> placed(const pf::Ref<pf::Window>& w, const char* name) {
    // Adding the control to the window is what creates its widget, which the tests then read
    // through GuiProbe.
    auto c = pf::make<T>();
    w->addControl(c, name);
    return c;
}

TEST(CheckBox, SetValueRaisesActionOnAChangeAndTheSilentFormNever) {
    auto w = pf::make<pf::Window>();
    auto box = placed<pf::CheckBox>(w, "Box");
    int actions = 0;
    box->Action.bind([&] { ++actions; });
    box->setValue(true);
    // Action fires only on a real change, so the second setValue(true) adds nothing.
    // setValueSilently changes the value without an event.
    box->setValue(true);
    EXPECT_EQ(actions, 1);
    box->setValueSilently(false);
    EXPECT_FALSE(box->Value());
    EXPECT_EQ(actions, 1);
}

TEST(CheckBox, AClickTogglesAndRaisesAction) {
    auto w = pf::make<pf::Window>();
    auto box = placed<pf::CheckBox>(w, "Box");
    box->setCaption("Abilita Log");
    bool seen = false;
    box->Action.bind([&] { seen = box->Value(); });
    // A click on the widget toggles the value before Action runs, so the handler already reads
    // true.
    static_cast<QAbstractButton*>(GuiProbe::widget(*box))->click();
    EXPECT_TRUE(seen);
    EXPECT_TRUE(box->Caption().equalsExact("Abilita Log"));
}

TEST(BevelButton, AClickRaisesAction) {
    auto w = pf::make<pf::Window>();
    auto button = placed<pf::BevelButton>(w, "Button");
    button->setCaption("Cancella");
    int actions = 0;
    button->Action.bind([&] { ++actions; });
    static_cast<QAbstractButton*>(GuiProbe::widget(*button))->click();
    EXPECT_EQ(actions, 1);
    EXPECT_TRUE(button->Caption().equalsExact("Cancella"));
}

// Records what reaches the application's handler.
class RecordingApp : public pf::Application {
public:
    std::string last;

protected:
    // Keeps only the exception's message.
    void UnhandledException(const std::exception& error, const char*) override {
        last = error.what();
    }
};

TEST(BevelButton, AnExceptionInAHandlerGoesToTheApplication) {
    // While this application object exists, a handler's exception reaches its UnhandledException
    // instead of escaping the click.
    RecordingApp app;
    auto w = pf::make<pf::Window>();
    auto button = placed<pf::BevelButton>(w, "Button");
    button->Action.bind([] { throw pf::NilObjectException(); });
    static_cast<QAbstractButton*>(GuiProbe::widget(*button))->click();
    EXPECT_EQ(app.last, "Nil object");
}

TEST(TextField, TextChangeAndSelChange) {
    auto w = pf::make<pf::Window>();
    auto field = placed<pf::TextField>(w, "Field");
    int changes = 0, selections = 0;
    field->TextChange.bind([&] { ++changes; });
    field->SelChange.bind([&] { ++selections; });
    field->setText("proxy");
    // Setting the same text again raises no TextChange.
    field->setText("proxy");
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(field->Text().equalsExact("proxy"));
    const int before = selections;
    // Moving the cursor counts as a selection change, so at least one SelChange is raised.
    static_cast<QLineEdit*>(GuiProbe::widget(*field))->setCursorPosition(1);
    EXPECT_GT(selections, before);
    EXPECT_FALSE(field->Password());
    field->setPassword(true);
    EXPECT_TRUE(field->Password());
    EXPECT_EQ(static_cast<QLineEdit*>(GuiProbe::widget(*field))->echoMode(), QLineEdit::Password);
}

TEST(TextField, BorderAndTextSize) {
    auto w = pf::make<pf::Window>();
    auto field = placed<pf::TextField>(w, "Field");
    auto* line = static_cast<QLineEdit*>(GuiProbe::widget(*field));
    EXPECT_TRUE(field->Border());
    field->setBorder(false);
    EXPECT_FALSE(field->Border());
    EXPECT_FALSE(line->hasFrame());
    // A text size of 0 means the default. A set size becomes the font's pixel size, not its point
    // size.
    EXPECT_EQ(field->TextSize(), 0);
    field->setTextSize(12);
    EXPECT_EQ(field->TextSize(), 12);
    EXPECT_EQ(line->font().pixelSize(), 12);
    field->setTextColor(pf::Color(0x102030));
    field->setBackColor(pf::Color(0xF0E0D0));
    // Each 0xRRGGBB colour maps byte for byte onto the palette's text and base colours.
    EXPECT_EQ(line->palette().color(QPalette::Text), QColor(0x10, 0x20, 0x30));
    EXPECT_EQ(line->palette().color(QPalette::Base), QColor(0xF0, 0xE0, 0xD0));
}

TEST(StaticText, ShowsPlainText) {
    auto w = pf::make<pf::Window>();
    auto label = placed<pf::StaticText>(w, "Label");
    label->setText("<b>1|2|</b>");
    EXPECT_TRUE(label->Text().equalsExact("<b>1|2|</b>"));
    // Shown as it stands, the markup as text.
    auto* shown = qobject_cast<QLabel*>(GuiProbe::widget(*label));
    ASSERT_NE(shown, nullptr);
    // Markup is shown as literal characters because the label uses plain text format.
    EXPECT_EQ(shown->textFormat(), Qt::PlainText);
}

// A dimmed label draws its text grey and stays enabled; undimmed it is black again.
TEST(StaticText, DimmedDrawsGreyTextAndStaysEnabled) {
    auto w = pf::make<pf::Window>();
    auto label = placed<pf::StaticText>(w, "Label");
    label->setBounds(0, 0, 200, 20);
    label->setText("Username:");
    // Finds the darkest grey level in a grab of the label, from 0 (black) to 255 (white). Black
    // text gives a value below 0x20, and grey text a value of at least 0x50.
    const auto darkest = [&] {
        const QImage image = GuiProbe::widget(*label)->grab().toImage();
        int dark = 255;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                dark = std::min(dark, qGray(image.pixel(x, y)));
        return dark;
    };
    EXPECT_LT(darkest(), 0x20);
    label->setDimmed(true);
    EXPECT_TRUE(label->Dimmed());
    // Dimming only changes the text colour; the label stays enabled.
    EXPECT_TRUE(label->Enabled());
    EXPECT_GE(darkest(), 0x50);
    label->setDimmed(false);
    EXPECT_LT(darkest(), 0x20);
}

// The columns of a label's inked pixels: first and last, -1 when none.
std::pair<int, int> inkColumns(const pf::StaticText& label) {
    const QImage image = GuiProbe::widget(label)->grab().toImage();
    int first = -1, last = -1;
    // Scans column by column and stops each column at its first pixel with grey below 128. So
    // first is the leftmost inked column and last is the rightmost.
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (qGray(image.pixel(x, y)) < 128) {
                if (first < 0) first = x;
                last = x;
                break;
            }
        }
    }
    return {first, last};
}

// Left and right mean the label's edges whatever the direction of its text.
TEST(StaticText, AlignmentHoldsForRightToLeftText) {
    auto w = pf::make<pf::Window>();
    auto label = placed<pf::StaticText>(w, "Label");
    label->setBounds(0, 0, 300, 20);
    label->setText("\u0627\u0644\u0644\u063A\u0629:");
    label->setTextAlign(pf::StaticText::Align::Right);
    // In a 300-wide label, right-aligned ink starts past the middle at 150, and left-aligned ink
    // ends before it, whatever the direction of the text.
    const auto right = inkColumns(*label);
    EXPECT_GT(right.first, 150);
    label->setTextAlign(pf::StaticText::Align::Left);
    const auto left = inkColumns(*label);
    EXPECT_GE(left.first, 0);
    EXPECT_LT(left.second, 150);
}

TEST(TextArea, AppendKeepsTheTextAndItsLineEnds) {
    auto w = pf::make<pf::Window>();
    auto area = placed<pf::TextArea>(w, "Log");
    area->AppendText("one\n");
    area->AppendText("two\n");
    // AppendText adds exactly what it is given, with no separator.
    EXPECT_TRUE(area->Text().equalsExact("one\ntwo\n"));
    area->setText("");
    EXPECT_TRUE(area->Text().equalsExact(""));
}

TEST(TextArea, MaxLineCountKeepsTheNewestLines) {
    auto w = pf::make<pf::Window>();
    auto area = placed<pf::TextArea>(w, "Log");
    area->setMaxLineCount(3);
    for (int i = 1; i <= 5; ++i)
        area->AppendText("line " + std::to_string(i) + "\n");
    EXPECT_TRUE(area->Text().equalsExact("line 3\nline 4\nline 5\n")) << area->Text().str();
    // Appending text with no newline still drops the oldest line, so three lines remain.
    area->AppendText("six");
    EXPECT_TRUE(area->Text().equalsExact("line 4\nline 5\nsix")) << area->Text().str();
}

TEST(TextArea, ALargeScrollPositionShowsTheEnd) {
    auto w = pf::make<pf::Window>();
    w->setBounds(0, 0, 300, 200);
    auto area = placed<pf::TextArea>(w, "Log");
    area->setBounds(0, 0, 300, 100);
    w->Show();
    for (int i = 0; i < 100; ++i)
        area->AppendText("line\n");
    // A position beyond the end is clamped to the maximum. The window is shown and events are
    // processed so that a scroll range exists.
    area->setScrollPosition(999999);
    GuiProbe::processEvents();
    EXPECT_GT(area->ScrollPositionMax(), 0);
    EXPECT_EQ(area->ScrollPosition(), area->ScrollPositionMax());
}

TEST(Listbox, RowsCellsAndTheSelection) {
    auto w = pf::make<pf::Window>();
    auto list = placed<pf::Listbox>(w, "Results");
    EXPECT_EQ(list->Index(), -1);
    EXPECT_EQ(list->ColumnCount(), 1);
    // Cells never set read as empty. Row, column or index values past the end throw.
    list->setColumnCount(3);
    list->AddRow("a");
    list->AddRow("b");
    list->setCell(1, 2, "b2");
    EXPECT_EQ(list->ListCount(), 2);
    EXPECT_EQ(list->ListIndex(), -1);
    EXPECT_TRUE(list->Text().isEmpty());
    EXPECT_TRUE(list->List(1).equalsExact("b"));
    EXPECT_TRUE(list->Cell(1, 2).equalsExact("b2"));
    EXPECT_TRUE(list->Cell(1, 1).isEmpty());
    list->setListIndex(1);
    EXPECT_TRUE(list->Text().equalsExact("b"));
    auto* tree = static_cast<QTreeWidget*>(GuiProbe::widget(*list));
    EXPECT_EQ(tree->topLevelItem(1)->text(2).toStdString(), "b2");
    EXPECT_TRUE(tree->topLevelItem(1)->isSelected());
    // A list index of -1 clears the widget's selection.
    list->setListIndex(-1);
    EXPECT_TRUE(tree->selectedItems().isEmpty());
    EXPECT_THROW(list->List(2), pf::OutOfBoundsException);
    EXPECT_THROW(list->Cell(0, 3), pf::OutOfBoundsException);
    EXPECT_THROW(list->setListIndex(5), pf::OutOfBoundsException);
}

TEST(Listbox, ARowTheUserSelectsBecomesListIndex) {
    auto w = pf::make<pf::Window>();
    auto list = placed<pf::Listbox>(w, "List");
    list->AddRow("one");
    list->AddRow("two");
    auto* tree = static_cast<QTreeWidget*>(GuiProbe::widget(*list));
    // Making a row current in the tree, as a user would, updates ListIndex and Text.
    tree->setCurrentItem(tree->topLevelItem(1));
    EXPECT_EQ(list->ListIndex(), 1);
    EXPECT_TRUE(list->Text().equalsExact("two"));
}

TEST(PopupMenu, AddingItemsChoosesNothingAndTheUsersChoiceCounts) {
    auto w = pf::make<pf::Window>();
    auto menu = placed<pf::PopupMenu>(w, "Menu");
    // AddRow never selects, so both the control and the combo box report -1.
    menu->AddRow("EN");
    menu->AddRow("IT");
    EXPECT_EQ(menu->ListCount(), 2);
    EXPECT_EQ(menu->ListIndex(), -1);
    EXPECT_TRUE(menu->Text().isEmpty());
    auto* combo = static_cast<QComboBox*>(GuiProbe::widget(*menu));
    EXPECT_EQ(combo->currentIndex(), -1);
    menu->setListIndex(0);
    EXPECT_EQ(combo->currentIndex(), 0);
    // Emitting activated stands in for the user's choice, and the control takes index 1 from it.
    emit combo->activated(1);
    EXPECT_EQ(menu->ListIndex(), 1);
    EXPECT_TRUE(menu->Text().equalsExact("IT"));
    EXPECT_THROW(menu->setListIndex(2), pf::OutOfBoundsException);
}

TEST(EditField, KeepsItsText) {
    auto w = pf::make<pf::Window>();
    auto field = placed<pf::EditField>(w, "Notes");
    // Newlines and ampersands are stored and read back unchanged.
    field->setText("one\ntwo & three");
    EXPECT_TRUE(field->Text().equalsExact("one\ntwo & three"));
}

TEST(RadioButton, ChoosingOneClearsTheOtherAndAChosenOneCanBeCleared) {
    auto w = pf::make<pf::Window>();
    auto a = placed<pf::RadioButton>(w, "A");
    auto b = placed<pf::RadioButton>(w, "B");
    a->setCaption("First");
    EXPECT_TRUE(a->Caption().equalsExact("First"));
    a->setValue(true);
    // Choosing B clears A, and then a chosen button can still be cleared with setValue(false).
    b->setValue(true);
    EXPECT_FALSE(a->Value());
    EXPECT_TRUE(b->Value());
    b->setValue(false);
    EXPECT_FALSE(b->Value());
}

struct OpenerCase {
    const char* url;
    bool opened;
};

TEST(System, OnlyWebAndMailAddressesAreOpened) {
    // These cases show that only http and https URLs, with the scheme in any case, and mailto URLs
    // are accepted, each with something after the scheme. Leading spaces, inner spaces, control
    // characters, DEL and a malformed percent escape are rejected, while a valid percent escape
    // passes.
    const OpenerCase cases[] = {
        {"https://stadixvantora.example/vantora/", true},
        {"http://stadixvantora.example/", true},
        {"HTTPS://stadixvantora.example/", true},
        {"mailto:info@stadixvantora.example", true},
        {"https://x.example/home?status=CRO%20-%20BRA", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://stadixvantora.example/", false},
        {"https://", false},
        {"mailto:", false},
        {"", false},
        {" https://stadixvantora.example/", false},
        {"https://stadixvantora.example/a b", false},
        {"https://stadixvantora.example/\n", false},
        {"https://stadixvantora.example/\x01", false},
        {"https://stadixvantora.example/\x7f", false},
        {"https://stadixvantora.example/%zz", false},
    };
    std::vector<std::string> opened;
    // The hook captures the local vector by reference, so it is reset to null before the test
    // returns.
    pf::System::setURLOpenerHook([&](const pf::String& url) { opened.push_back(url.str()); });
    for (const OpenerCase& c : cases) {
        opened.clear();
        EXPECT_EQ(pf::System::openURL(c.url), c.opened) << c.url;
        // The assertion stops the test when the count is wrong, so opened[0] is never read from an
        // empty vector.
        ASSERT_EQ(opened.size(), c.opened ? 1u : 0u) << c.url;
        if (c.opened) {
            EXPECT_EQ(opened[0], c.url);
        }
    }
    pf::System::setURLOpenerHook(nullptr);
}

TEST(System, ClipboardText) {
    // A lone carriage return survives the clipboard round trip unchanged.
    pf::System::setClipboardText("one\rtwo");
    EXPECT_TRUE(pf::System::clipboardText().equalsExact("one\rtwo"));
}

}  // namespace
