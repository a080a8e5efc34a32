/*
 * Checks the search field's open, typing, clear button, left-cap menu, skin slicing and width
 * bounds on a window using the shipped skin. SearchFieldWindow binds the field's events to a log
 * and installs scripted dialogs before adding the field to an open window, which opens it at once.
 * Tests that need menus install a scripted popup, which the fixture removes when it is destroyed.
 * The inner text field is found by its name, and its QLineEdit is reached through GuiProbe for
 * Qt's key input. sources records one paint and lists each picture slice's source and target
 * rectangle.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/gui/Window.h"
#include "platform/io/KnownFolder.h"
#include "tests/support/GuiProbe.h"
#include "tests/support/RecordingGraphics.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedPopup.h"
#include "tests/ui/toolbar/PngPath.h"
#include "ui/toolbar/QRV_UI_SearchField.h"

namespace {

using pf::testsupport::GuiProbe;

// A search field of the given width placed on an open window (so it opens at once) with the
// shipped skin (100 x 44), every event it raises written into a log.
struct SearchFieldWindow {
    pf::Ref<pf::Window> window = pf::Window::create<pf::Window>();
    pf::Ref<QRV_UI_SearchField> field = pf::make<QRV_UI_SearchField>();
    std::shared_ptr<pf::testsupport::ScriptedDialogs> dialogs =
        pf::testsupport::ScriptedDialogs::install();
    std::vector<std::string> log;

    // `beforeOpen` runs on the field before it is placed.
    explicit SearchFieldWindow(int width = 170,
                               const std::function<void(QRV_UI_SearchField&)>& beforeOpen = {}) {
        pf::KnownFolder::setResourcesPath(SV_RESOURCES_DIR);
        window->setBounds(50, 50, 400, 100);
        field->setBounds(10, 20, width, 22);
        field->textChange.bind([this] { log.push_back("textChange " + text()); });
        field->selChange.bind([this] { log.push_back("selChange"); });
        field->open.bind([this] { log.push_back("open"); });
        // beforeOpen runs before addControl, so anything it sets is in place when the open
        // happens.
        if (beforeOpen) beforeOpen(*field);
        window->addControl(field, "TeamFilterField");
    }
    ~SearchFieldWindow() { pf::testsupport::ScriptedPopup::uninstall(); }
    std::string text() const { return field->Text().str(); }
    pf::Ref<pf::TextField> inner() const {
        return pf::tryCast<pf::TextField>(field->controlByName("TextFieldControl"));
    }
    QLineEdit* line() const { return static_cast<QLineEdit*>(GuiProbe::widget(*inner())); }
    int count(const std::string& entry) const {
        return static_cast<int>(std::count(log.begin(), log.end(), entry));
    }
};

TEST(QRV_UI_SearchField, OpenPlacesTheInnerFieldBetweenTheCaps) {
    SearchFieldWindow f;
    auto inner = f.inner();
    ASSERT_TRUE(inner);
    // The inner field lies between the 24-pixel left cap and the 20-pixel right cap: 170 - 24 - 20
    // = 126.
    EXPECT_EQ(inner->Left(), 24);
    EXPECT_EQ(inner->Top(), 4);
    EXPECT_EQ(inner->Width(), 126);
    EXPECT_EQ(inner->Height(), 16);
    EXPECT_TRUE(inner->LockLeft());
    EXPECT_TRUE(inner->LockRight());
    EXPECT_FALSE(inner->Border());
    EXPECT_EQ(inner->TextSize(), 12);
    // Black on white, whatever the desktop's colours.
    EXPECT_EQ(f.line()->palette().color(QPalette::Text), QColor(0, 0, 0));
    EXPECT_EQ(f.line()->palette().color(QPalette::Base), QColor(255, 255, 255));
    EXPECT_EQ(f.field->MaxWidth(), -1);
    EXPECT_EQ(f.field->getMinWidth(), -1);
    EXPECT_EQ(f.log, std::vector<std::string>{"open"});
    EXPECT_TRUE(f.dialogs->messages().empty());
    // The field keeps its margins when the control grows.
    f.field->setWidth(200);
    EXPECT_EQ(inner->Left(), 24);
    EXPECT_EQ(inner->Width(), 156);
}

TEST(QRV_UI_SearchField, TypingReportsEveryChangeAndCaretMovesOnlyTheSelection) {
    SearchFieldWindow f;
    QTest::keyClicks(f.line(), "Ger");
    EXPECT_EQ(f.count("textChange G"), 1);
    EXPECT_EQ(f.count("textChange Ge"), 1);
    EXPECT_EQ(f.count("textChange Ger"), 1);
    f.log.clear();
    QTest::keyClick(f.line(), Qt::Key_Left);
    EXPECT_EQ(f.log, std::vector<std::string>{"selChange"});
}

TEST(QRV_UI_SearchField, SettingTheTextReportsItAsTypingDoes) {
    SearchFieldWindow f;
    f.field->setText("Ita");
    EXPECT_EQ(f.count("textChange Ita"), 1);
    EXPECT_EQ(f.text(), "Ita");
}

TEST(QRV_UI_SearchField, TheClearButtonEmptiesTheFieldWithinItsExactBounds) {
    struct Case {
        int width;
        const char* text;
        int x;
        bool cleared;
    };
    // At 170 wide, the clear area runs from x 150 to 170 inclusive and works only when there is
    // text. At 40 wide, x 22 falls in the left cap, which takes the press, so nothing is cleared.
    const Case cases[] = {
        {170, "Por", 150, true},  {170, "Por", 169, true}, {170, "Por", 170, true},
        {170, "Por", 149, false}, {170, "", 160, false},   {40, "Por", 22, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " wide, x " + std::to_string(c.x));
        SearchFieldWindow f(c.width);
        f.field->setText(c.text);
        f.log.clear();
        EXPECT_FALSE(f.field->simulateMouseDown(c.x, 11));
        if (c.cleared) {
            EXPECT_EQ(f.text(), "");
            // One change of the text (the caret moves with it).
            EXPECT_EQ(f.count("textChange "), 1);
            EXPECT_EQ(f.log.front(), "textChange ");
        } else {
            EXPECT_EQ(f.text(), c.text);
            EXPECT_TRUE(std::none_of(f.log.begin(), f.log.end(), [](const std::string& e) {
                return e.rfind("textChange", 0) == 0;
            }));
        }
    }
}

TEST(QRV_UI_SearchField, TheLeftCapOffersTheOwnersMenu) {
    struct Case {
        int x;
        bool hasMenu;
        bool offered;
    };
    // The left cap answers from x 0 to 24 inclusive whether or not hasMenu is set; x 25 is already
    // past it. The 40-wide field with text checks x 22, which also lies over its clear area from x
    // 20, and the menu still wins.
    const Case cases[] = {{0, true, true},   {24, true, true},  {25, true, false},
                          {10, false, true}, {22, false, true}, {100, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        SearchFieldWindow f(c.x == 22 ? 40 : 170);
        f.field->hasMenu = c.hasMenu;
        f.field->setText(c.x == 22 ? "x" : "");
        auto popup = pf::testsupport::ScriptedPopup::install();
        // An answer of -1 closes the popup without a choice.
        popup->answer(-1);
        int constructed = 0;
        f.field->constructPopupMenu.bind([&](const pf::Ref<pf::MenuItem>& menu) {
            ++constructed;
            menu->Append(pf::make<pf::MenuItem>("All teams"));
        });
        f.field->simulateMouseDown(c.x, 2);
        EXPECT_EQ(constructed, c.offered ? 1 : 0);
        EXPECT_EQ(popup->shown().size(), c.offered ? 1u : 0u);
    }
}

TEST(QRV_UI_SearchField, AChosenItemGoesToTheOwnerElseToAMessageBox) {
    SearchFieldWindow f;
    auto popup = pf::testsupport::ScriptedPopup::install();
    f.field->constructPopupMenu.bind([](const pf::Ref<pf::MenuItem>& menu) {
        menu->Append(pf::make<pf::MenuItem>("Group A"));
        menu->Append(pf::make<pf::MenuItem>("Group B"));
    });
    // No handler: the item's text in a message box.
    popup->answer(1);
    f.field->simulateMouseDown(5, 5);
    EXPECT_EQ(f.dialogs->messages(), std::vector<pf::String>{"Group B"});
    // A handler that declines: the message box too.
    std::vector<std::string> chosen;
    bool handled = false;
    f.field->popupMenuAction.bind([&](const pf::Ref<pf::MenuItem>& item) {
        chosen.push_back(item->Text.str());
        return handled;
    });
    popup->answer(0);
    f.field->simulateMouseDown(5, 5);
    EXPECT_EQ(chosen, std::vector<std::string>{"Group A"});
    EXPECT_EQ(f.dialogs->messages().size(), 2u);
    // Handled: no box. Closed without a choice: nothing at all.
    handled = true;
    // Queued answers are used in order: 1 by the first press, -1 by the second.
    popup->answer(1);
    popup->answer(-1);
    f.field->simulateMouseDown(5, 5);
    f.field->simulateMouseDown(5, 5);
    EXPECT_EQ(chosen, (std::vector<std::string>{"Group A", "Group B"}));
    EXPECT_EQ(f.dialogs->messages().size(), 2u);
}

TEST(QRV_UI_SearchField, AnEmptyMenuPopsNothingUp) {
    SearchFieldWindow f;
    auto popup = pf::testsupport::ScriptedPopup::install();
    int constructed = 0;
    f.field->constructPopupMenu.bind([&](const pf::Ref<pf::MenuItem>&) { ++constructed; });
    f.field->simulateMouseDown(5, 5);
    EXPECT_EQ(constructed, 1);
    EXPECT_TRUE(popup->shown().empty());
    EXPECT_TRUE(f.dialogs->messages().empty());
}

// The source rectangles of the three slices, as "x,y wxh" of the picture, by the recorded calls.
std::vector<std::string> sources(QRV_UI_SearchField& field) {
    pf::testsupport::RecordingGraphics rec(field.Width(), field.Height());
    field.paintInto(rec.g());
    std::vector<std::string> out;
    for (const auto& call : rec.calls("DrawPicture")) {
        out.push_back(std::to_string(call.srcX) + "," + std::to_string(call.srcY) + " " +
                      std::to_string(call.srcWidth) + "x" + std::to_string(call.srcHeight) +
                      " -> " + std::to_string(call.x) + "," + std::to_string(call.y) + " " +
                      std::to_string(call.width) + "x" + std::to_string(call.height));
    }
    return out;
}

TEST(QRV_UI_SearchField, TheSkinIsCutIntoCapsAndCentreByStateMenuAndText) {
    SearchFieldWindow f;
    // Empty and active, with no menu: the left cap comes from x 0 and the centre is a 12-pixel
    // slice from x 48 drawn over 126. The right cap comes from x 80. Text or a menu moves the left
    // cap to x 24, and text moves the right cap to x 60. A disabled field uses the lower row, y
    // 22.
    EXPECT_EQ(sources(*f.field),
              (std::vector<std::string>{"0,0 24x22 -> 0,0 24x22", "48,0 12x22 -> 24,0 126x22",
                                        "80,0 20x44 -> 150,0 20x44"}));
    f.field->setText("E");
    f.field->hasMenu = true;
    EXPECT_EQ(sources(*f.field),
              (std::vector<std::string>{"24,0 24x22 -> 0,0 24x22", "48,0 12x22 -> 24,0 126x22",
                                        "60,0 20x44 -> 150,0 20x44"}));
    f.field->setText("");
    f.field->setEnabled(false);
    EXPECT_EQ(sources(*f.field),
              (std::vector<std::string>{"24,22 24x22 -> 0,0 24x22", "48,22 12x22 -> 24,0 126x22",
                                        "80,22 20x44 -> 150,0 20x44"}));
    f.field->setEnabled(true);
    f.window->simulateActivate(true);
    // An inactive window also uses the lower row for the left cap; the upper row returns only once
    // the window is active again.
    f.window->simulateActivate(false);
    EXPECT_EQ(sources(*f.field)[0], "24,22 24x22 -> 0,0 24x22");
    f.window->simulateActivate(true);
    EXPECT_EQ(sources(*f.field)[0], "24,0 24x22 -> 0,0 24x22");
}

TEST(QRV_UI_SearchField, AMinimumWidthHoldsOnlyWhenSetAfterTheOpen) {
    SearchFieldWindow before(170, [](QRV_UI_SearchField& field) { field.setMinWidth(100); });
    // A minimum set before the open is gone after it, so a width of 80 passes.
    EXPECT_EQ(before.field->getMinWidth(), -1);
    before.field->setWidth(80);
    EXPECT_EQ(before.field->Width(), 80);

    SearchFieldWindow f;
    f.field->setMinWidth(100);
    f.field->setWidth(80);
    EXPECT_EQ(f.field->Width(), 100);
    // The width held at 100 leaves the inner field 100 - 44 = 56.
    EXPECT_EQ(f.inner()->Width(), 56);
    // A minimum of 0 lets a width of 80 through again.
    f.field->setMinWidth(0);
    f.field->setWidth(80);
    EXPECT_EQ(f.field->Width(), 80);
    f.field->setMaxWidth(150);
    f.field->setWidth(180);
    EXPECT_EQ(f.field->Width(), 150);
}

// The field in its looks, for a person to look at.
TEST(QRV_UI_SearchField, Picture) {
    pf::KnownFolder::setResourcesPath(SV_RESOURCES_DIR);
    auto window = pf::Window::create<pf::Window>();
    window->setBounds(50, 50, 200, 130);
    const char* texts[] = {"", "Germany", "Ital", ""};
    // There are four fields: empty, with text, with text and a menu, and disabled.
    for (int i = 0; i < 4; ++i) {
        auto field = pf::make<QRV_UI_SearchField>();
        field->setBounds(15, 10 + 30 * i, 170, 22);
        field->hasMenu = i == 2;
        window->addControl(field, "Field" + std::to_string(i));
        field->setText(texts[i]);
        field->setEnabled(i != 3);
    }
    window->Show();
    // Events are processed so that the shown window is drawn before the grab.
    GuiProbe::processEvents();
    EXPECT_TRUE(GuiProbe::grabToPng(*window, svtest::pngPath("search_field.png")));
}

}  // namespace
