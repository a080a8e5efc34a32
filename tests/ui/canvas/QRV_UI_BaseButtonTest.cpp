/*
 * Tests the canvas button base class through a subclass that exposes its protected operations and
 * counts repaints and derived icon looks. Each test builds a fresh button with Placed, which puts
 * it on an opened, active window, and drives it with simulated mouse and window events. The tests
 * then check the appearance state number, repaint counts, menu selection results, images cut from
 * a colour-coded skin, or the draw calls captured by RecordingGraphics. Across the decision table,
 * states 5 to 8 are states 1 to 4 with the value on: 1 rest, 2 disabled or inactive, 3 over, 4
 * pressed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gui/Canvas.h"
#include "platform/gui/MenuItem.h"
#include "platform/gui/Window.h"
#include "tests/support/RecordingGraphics.h"
#include "ui/canvas/QRV_UI_BaseButton.h"

namespace {

using pf::testsupport::RecordingGraphics;
using Log = std::vector<std::string>;

// The button with its protected operations in reach and its repaints counted.
class ProbeButton : public QRV_UI_BaseButton {
public:
    // Placed zeroes this after setup, so each test counts only the repaints its own steps cause.
    int redraws = 0;
    using QRV_UI_BaseButton::getImageForState;
    using QRV_UI_BaseButton::mergePictureWithMask;
    using QRV_UI_BaseButton::runOpen;
    // These counters let a test prove that disabled and pressed icon looks are cached rather than
    // rebuilt at every paint.
    int disabledLooksMade = 0;
    int pressedLooksMade = 0;
    // Forwards to the base after counting, so the painted result is the same as an unprobed
    // button's.
    pf::Ref<pf::Picture> makeDisabledIcon(const pf::Ref<pf::Picture>& picture) override {
        ++disabledLooksMade;
        return QRV_UI_BaseButton::makeDisabledIcon(picture);
    }
    pf::Ref<pf::Picture> makePressedIcon(const pf::Ref<pf::Picture>& picture) override {
        ++pressedLooksMade;
        return QRV_UI_BaseButton::makePressedIcon(picture);
    }
    // Calls the base after counting so the repaint still happens and the recorded drawing stays
    // real.
    void redraw() override {
        ++redraws;
        QRV_UI_BaseButton::redraw();
    }
};

// A button of 100 x 30 on an active window (opened), or on none.
struct Placed {
    // The window and parent are sized 300 x 100 so the 100 x 30 button, and drags to x = 150, stay
    // inside the window.
    pf::Ref<pf::Window> window = pf::make<pf::Window>();
    pf::Ref<pf::Canvas> parent = pf::make<pf::Canvas>();
    pf::Ref<ProbeButton> b = pf::make<ProbeButton>();
    // The value is set before opening, so the first look already reflects it. With inParent the
    // button hangs under the canvas, which lets a test disable the parent alone.
    explicit Placed(bool value = false, bool inParent = false) {
        window->setBounds(0, 0, 300, 100);
        parent->setBounds(0, 0, 300, 100);
        window->addControl(parent, "Box");
        b->setBounds(10, 10, 100, 30);
        b->value(value);
        if (inParent) b->setParent(parent.get());
        window->addControl(b, "Button1");
        // Without this the button reports zero states and any forced state clears, as
        // BeforeItOpensEveryForcedStateClears shows.
        b->runOpen();
        // Every test starts on an active window; a test that wants an inactive one switches it
        // afterwards.
        window->simulateActivate(true);
        // Cleared last, after opening and activation, which may themselves repaint.
        b->redraws = 0;
    }
};

// One row of the decision table. The defaults describe an enabled button with over looks on an
// active window, with no mouse activity.
struct StateCase {
    std::string name;
    bool windowActive = true;
    bool autoDeactivate = true;
    bool works = false;
    bool enabled = true;
    bool parentEnabled = true;
    bool overLooks = true;
    bool swap = false;
    bool value = false;
    // What the mouse did: enter, then press at (5, 5), then drag out.
    bool enter = false;
    bool press = false;
    bool dragOut = false;
    // This has no default, so every row must name its expected appearance state.
    int state;
};

// The rows show how states are chosen. A disabled button, disabled parent or inactive window shows
// 2, or 6 when on, whatever the mouse did, unless worksWhileDeactivated is set. With
// swapPressedState, pressed gives 8 when off and 4 when on. Dragging out of the button returns to
// rest. On an inactive window with autoDeactivate off, entering leaves state 1.
TEST(BaseButtonStates, DecisionTable) {
    const std::vector<StateCase> cases = {
        {.name = "idle, off", .state = 1},
        {.name = "idle, on", .value = true, .state = 5},
        {.name = "over", .enter = true, .state = 3},
        {.name = "over, on", .value = true, .enter = true, .state = 7},
        {.name = "over looks off", .overLooks = false, .enter = true, .state = 1},
        {.name = "pressed", .enter = true, .press = true, .state = 4},
        {.name = "pressed, on", .value = true, .enter = true, .press = true, .state = 8},
        {.name = "pressed, swapped", .swap = true, .enter = true, .press = true, .state = 8},
        {.name = "pressed, on, swapped",
         .swap = true,
         .value = true,
         .enter = true,
         .press = true,
         .state = 4},
        {.name = "pressed, dragged out", .enter = true, .press = true, .dragOut = true, .state = 1},
        {.name = "pressed, dragged out, on",
         .value = true,
         .enter = true,
         .press = true,
         .dragOut = true,
         .state = 5},
        {.name = "disabled", .enabled = false, .enter = true, .press = true, .state = 2},
        {.name = "disabled, on", .enabled = false, .value = true, .state = 6},
        {.name = "parent disabled, still pressed",
         .parentEnabled = false,
         .enter = true,
         .press = true,
         .state = 2},
        {.name = "inactive", .windowActive = false, .enter = true, .press = true, .state = 2},
        {.name = "inactive, on", .windowActive = false, .value = true, .state = 6},
        {.name = "inactive, no auto-deactivate: no over look",
         .windowActive = false,
         .autoDeactivate = false,
         .enter = true,
         .state = 1},
        {.name = "inactive, works: idle", .windowActive = false, .works = true, .state = 2},
        {.name = "inactive, works: over",
         .windowActive = false,
         .works = true,
         .enter = true,
         .state = 3},
        {.name = "inactive, works: over looks off",
         .windowActive = false,
         .works = true,
         .overLooks = false,
         .enter = true,
         .state = 1},
        {.name = "inactive, works: pressed",
         .windowActive = false,
         .works = true,
         .enter = true,
         .press = true,
         .state = 4},
    };
    // Each row gets a new Placed under the parent canvas. Activation and properties are set before
    // the mouse steps, so the steps are judged under the row's settings.
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.name);
        Placed p(c.value, true);
        p.window->simulateActivate(c.windowActive);
        p.b->setAutoDeactivate(c.autoDeactivate);
        p.b->worksWhileDeactivated = c.works;
        p.b->setEnabled(c.enabled);
        p.parent->setEnabled(c.parentEnabled);
        p.b->enableMouseOverState = c.overLooks;
        p.b->swapPressedState = c.swap;
        if (c.enter) p.b->simulateMouseEnter();
        if (c.press) p.b->simulateMouseDown(5, 5);
        if (c.dragOut) p.b->simulateMouseDrag(150, 5);
        EXPECT_EQ(p.b->getApperanceState(), c.state);
    }
}

// A disabled parent dims the look but does not refuse a press. The button's own disabled state
// refuses it, and so does an inactive window unless worksWhileDeactivated is set.
TEST(BaseButtonStates, PressesAreRefusedOnlyByTheButtonsOwnStateAndTheWindow) {
    Placed p(false, true);
    p.parent->setEnabled(false);
    EXPECT_TRUE(p.b->simulateMouseDown(5, 5));
    // Releases the first press so the later presses start from rest.
    p.b->simulateMouseUp(5, 5);
    p.b->setEnabled(false);
    EXPECT_FALSE(p.b->simulateMouseDown(5, 5));
    p.b->setEnabled(true);
    p.window->simulateActivate(false);
    EXPECT_FALSE(p.b->simulateMouseDown(5, 5));
    p.b->worksWhileDeactivated = true;
    EXPECT_TRUE(p.b->simulateMouseDown(5, 5));
}

// Forcing 0 drops the force, and the live state returns; disabled here gives 2. The six force
// calls each repaint once, which gives the six redraws.
TEST(BaseButtonStates, ForcedStatesAreKeptInsideTheStripAndWinOverEverything) {
    Placed p;
    struct Force {
        int asked, kept;
    };
    // Out-of-range requests are clamped into 1 to 8: -3 becomes 1 and 12 becomes 8.
    for (Force f : {Force{-3, 1}, Force{12, 8}, Force{6, 6}, Force{1, 1}}) {
        p.b->forceApperanceState(f.asked);
        EXPECT_EQ(p.b->getApperanceState(), f.kept) << f.asked;
    }
    p.b->setEnabled(false);
    p.b->forceApperanceState(4);
    EXPECT_EQ(p.b->getApperanceState(), 4);
    p.b->forceApperanceState(0);
    EXPECT_EQ(p.b->getApperanceState(), 2);
    EXPECT_EQ(p.b->redraws, 6);
}

// Before runOpen the button has no states, so the forced 3 is dropped. With no window it counts as
// inactive and reports 2, yet the force call still repaints once.
TEST(BaseButtonStates, BeforeItOpensEveryForcedStateClears) {
    auto b = pf::make<ProbeButton>();
    b->forceApperanceState(3);
    EXPECT_EQ(b->numberOfStates(), 0);
    EXPECT_EQ(b->getApperanceState(), 2);  // on no window: inactive
    EXPECT_EQ(b->redraws, 1);
}

// With menuType 3 and rightCapMenuWidth 20 on a 100-wide button, the menu part starts near x = 80.
// So the move to 85 crosses into it and the move to 70 crosses back. Enter and exit events fire
// every time, even when the over look is off or the button is disabled and nothing repaints.
TEST(BaseButtonStates, EnterRepaintsAtTheFirstMoveAndMovesOnlyAtTheMenuPartsEdge) {
    Placed p;
    Log log;
    p.b->mouseEnter.bind([&] { log.push_back("enter"); });
    p.b->mouseExit.bind([&] { log.push_back("exit"); });
    p.b->menuType = 3;
    p.b->rightCapMenuWidth = 20;
    p.b->simulateMouseEnter();
    EXPECT_EQ(p.b->redraws, 0);
    // Entering alone does not repaint; the first move inside does.
    p.b->simulateMouseMove(10, 10);
    EXPECT_EQ(p.b->redraws, 1);
    p.b->simulateMouseMove(40, 12);
    EXPECT_EQ(p.b->redraws, 1);
    p.b->simulateMouseMove(85, 12);  // into the menu part
    EXPECT_EQ(p.b->redraws, 2);
    p.b->simulateMouseMove(90, 12);
    EXPECT_EQ(p.b->redraws, 2);
    p.b->simulateMouseMove(70, 12);  // out of it
    EXPECT_EQ(p.b->redraws, 3);
    p.b->simulateMouseExit();
    EXPECT_EQ(p.b->redraws, 4);
    p.b->enableMouseOverState = false;
    p.b->simulateMouseEnter();
    p.b->simulateMouseExit();
    EXPECT_EQ(p.b->redraws, 4);
    p.b->setEnabled(false);
    p.b->simulateMouseEnter();
    p.b->simulateMouseMove(10, 10);
    p.b->simulateMouseExit();
    EXPECT_EQ(p.b->redraws, 4);
    EXPECT_EQ(log, (Log{"enter", "exit", "enter", "exit", "enter", "exit"}));
}

// Setting the same caption or value again still repaints, giving four redraws for four calls.
// Neither setter raises action.
TEST(BaseButtonStates, CaptionAndValueRepaintAlsoWhenUnchangedAndRaiseNothing) {
    Placed p;
    Log log;
    p.b->action.bind([&] { log.push_back("action"); });
    p.b->caption("Group A");
    p.b->caption("Group A");
    p.b->value(true);
    p.b->value(true);
    EXPECT_EQ(p.b->redraws, 4);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(p.b->caption(), "Group A");
}

// The drag out already repainted, so releasing outside adds nothing. A toggleable button keeps its
// value because the release missed it.
TEST(BaseButtonStates, ADraggedOutPressReleasedOutsideChangesNothingAndNothingRepaintsAtRelease) {
    Placed p;
    p.b->toggleable = true;
    p.b->simulateMouseEnter();
    p.b->simulateMouseDown(5, 5);
    p.b->simulateMouseDrag(-10, 5);
    const int before = p.b->redraws;
    p.b->simulateMouseUp(-10, 5);
    EXPECT_EQ(p.b->redraws, before);
    EXPECT_FALSE(p.b->value());
}

// A menu of four children: tags 1, 2, 2 and "x"; texts Alpha, Beta, Gamma, Delta.
pf::Ref<pf::MenuItem> fourItems() {
    // Tag 2 appears twice to test first versus last match. A string tag "x" tests case-insensitive
    // tag matching.
    auto m = pf::make<pf::MenuItem>();
    const char* texts[] = {"Alpha", "Beta", "Gamma", "Delta"};
    const pf::Variant tags[] = {pf::Variant(1), pf::Variant(2), pf::Variant(2), pf::Variant("x")};
    for (int i = 0; i < 4; ++i) {
        auto item = pf::make<pf::MenuItem>(texts[i]);
        item->Tag = tags[i];
        m->Append(item);
    }
    return m;
}

// A row drives one selectMenuItemBy call. last picks the final match among duplicates, raise asks
// for popupMenuAction, and the rest are the expected return, caption, tag and event log.
struct Selection {
    std::string name;
    // 'i' by index, 't' by tag, 'x' by text.
    char by;
    int index;
    pf::Variant tag;
    const char* text;
    bool last;
    bool raise;
    bool answer;
    const char* caption;
    pf::Variant tagAfter;
    Log log;
};

TEST(BaseButtonMenu, SelectionTable) {
    const pf::Variant was("was");
    const std::vector<Selection> cases = {
        {"index 1", 'i', 1, {}, "", false, false, true, "Beta", pf::Variant(2), {}},
        {"index 3 raised",
         'i',
         3,
         {},
         "",
         false,
         true,
         true,
         "Delta",
         pf::Variant("x"),
         {"menu Delta: Delta x"}},
        {"index -1", 'i', -1, {}, "", false, true, false, "", {}, {}},
        {"index Count", 'i', 4, {}, "", false, true, false, "", {}, {}},
        {"tag 2, first",
         't',
         0,
         pf::Variant(2),
         "",
         false,
         false,
         true,
         "Beta",
         pf::Variant(2),
         {}},
        {"tag 2, last", 't', 0, pf::Variant(2), "", true, false, true, "Gamma", pf::Variant(2), {}},
        {"tag 2.0 equals 2",
         't',
         0,
         pf::Variant(2.0),
         "",
         false,
         false,
         true,
         "Beta",
         pf::Variant(2),
         {}},
        {"tag X ignores case",
         't',
         0,
         pf::Variant("X"),
         "",
         false,
         true,
         true,
         "Delta",
         pf::Variant("x"),
         {"menu Delta: Delta x"}},
        {"tag missing", 't', 0, pf::Variant(9), "", false, true, false, "", {}, {}},
        {"text in other case",
         'x',
         0,
         {},
         "gAMMA",
         false,
         false,
         true,
         "Gamma",
         pf::Variant(2),
         {}},
        {"text missing", 'x', 0, {}, "Omega", true, true, false, "", {}, {}},
    };
    for (const Selection& s : cases) {
        SCOPED_TRACE(s.name);
        // Each row starts from caption "Before" and tag "was", so both a change and a clear are
        // visible.
        Placed p;
        Log log;
        p.b->popupMenu = fourItems();
        p.b->caption("Before");
        p.b->tag = was;
        // The event sees caption and tag already set.
        p.b->popupMenuAction.bind([&](const pf::Ref<pf::MenuItem>& item) {
            log.push_back("menu " + std::string(item->Text.c_str()) + ": " +
                          std::string(p.b->caption().c_str()) + " " +
                          std::string(p.b->tag.StringValue().c_str()));
        });
        bool answer = false;
        if (s.by == 'i') answer = p.b->selectMenuItemByIndex(s.index, s.raise);
        if (s.by == 't') answer = p.b->selectMenuItemByTag(s.tag, s.last, s.raise);
        if (s.by == 'x') answer = p.b->selectMenuItemByText(s.text, s.last, s.raise);
        EXPECT_EQ(answer, s.answer);
        // An exact comparison, so a caption copied from the searched text in the wrong case would
        // fail.
        EXPECT_TRUE(p.b->caption().equalsExact(s.caption)) << p.b->caption().c_str();
        EXPECT_TRUE(p.b->tag == s.tagAfter);
        // The nil check is separate from ==, so a cleared tag must really be nil.
        EXPECT_EQ(p.b->tag.IsNil(), s.tagAfter.IsNil());
        EXPECT_EQ(log, s.log);
    }
}

// Without a menu, all three lookups return false and change nothing. On an empty menu, tag and
// text lookups still change nothing, while index 0 is out of range and clears caption and tag.
TEST(BaseButtonMenu, EmptyOrMissingMenus) {
    Placed p;
    p.b->caption("Before");
    p.b->tag = pf::Variant(7);
    // No menu: nothing changes.
    EXPECT_FALSE(p.b->selectMenuItemByIndex(0, true));
    EXPECT_FALSE(p.b->selectMenuItemByTag(pf::Variant(7), false, true));
    EXPECT_FALSE(p.b->selectMenuItemByText("Before", false, true));
    EXPECT_EQ(p.b->caption(), "Before");
    // An empty menu: by tag and text change nothing, by index clears.
    p.b->popupMenu = pf::make<pf::MenuItem>();
    EXPECT_FALSE(p.b->selectMenuItemByTag(pf::Variant(7), false, true));
    EXPECT_FALSE(p.b->selectMenuItemByText("Before", false, true));
    EXPECT_EQ(p.b->caption(), "Before");
    EXPECT_EQ(p.b->tag, pf::Variant(7));
    EXPECT_FALSE(p.b->selectMenuItemByIndex(0, true));
    EXPECT_EQ(p.b->caption(), "");
    EXPECT_TRUE(p.b->tag.IsNil());
}

TEST(BaseButtonMenu, AButtonOnTheWindowSendsNothingAndStillRaisesAction) {
    Placed p;
    Log log;
    p.b->action.bind([&] { log.push_back("action"); });
    // A press and release inside a button without a menu part raise action exactly once.
    p.b->simulateMouseDown(5, 5);
    p.b->simulateMouseUp(5, 5);
    EXPECT_EQ(log, (Log{"action"}));
}

// A strip of eight frames of 3 rows (two rows left over) and columns left cap 2, centre 3,
// right cap 2, left menu cap 4, right menu cap 5: each pixel's red is 20 x frame, green 40 x column
// (1 to 5), blue 0. The mask is opaque but for the right menu cap's last column.
pf::Ref<pf::Picture> codedStrip() {
    // Widths sum to 16, the strip's width. 26 rows hold eight 3-row frames plus two spare rows.
    const int widths[5] = {2, 3, 2, 4, 5};
    auto strip = pf::Picture::create(16, 26);
    auto g = strip->Graphics();
    // Frame f fills rows 3(f-1) to 3f-1. For example, frame 3 column 4 is filled with RGB(60, 160,
    // 0).
    for (int frame = 1; frame <= 8; ++frame) {
        int x = 0;
        for (int col = 1; col <= 5; ++col) {
            g->setForeColor(pf::RGB(20 * frame, 40 * col, 0));
            g->FillRect(x, 3 * (frame - 1), widths[col - 1], 3);
            x += widths[col - 1];
        }
    }
    // The spare rows are white and would decode as "12.6" (255 / 20 and 255 / 40), so a cut that
    // strayed into them shows up.
    g->setForeColor(pf::RGB(255, 255, 255));
    g->FillRect(0, 24, 16, 2);
    auto m = strip->Mask(true)->Graphics();
    m->setForeColor(pf::RGB(255, 255, 255));
    m->FillRect(15, 0, 1, 26);
    return strip;
}

// Frame and column of each pixel of the image's middle row, as "frame.column".
std::string codes(const pf::Ref<pf::Picture>& image) {
    std::string s;
    for (int x = 0; x < image->Width(); ++x) {
        // Row 1 is the middle of a 3-row frame. Integer division recovers frame and column:
        // RGB(60, 160, 0) reads as "3.4".
        const pf::Color c = image->Graphics()->Pixel(x, 1);
        s += std::to_string(c.Red() / 20) + "." + std::to_string(c.Green() / 40);
        // The "t" marks pixels whose mask reads white, which in the strip is only the right menu
        // cap's last column.
        if (image->Mask(true)->Graphics()->Pixel(x, 1).Red() == 255) s += "t";
        s += x + 1 < image->Width() ? " " : "";
    }
    return s;
}

struct CutCase {
    std::string name;
    int menuType;
    bool value = false;
    bool overLooks = true;
    // Pointer to (x, 5) (the menu parts: x below 4, x from 95), then a press there.
    int moveX = -1;
    bool press = false;
    // 0 leaves the live state; any other value is forced before the image is taken.
    int forced = 0;
    std::string codes;
};

// The image keeps the skin's own column widths, not the button's. Without a menu part it is caps
// and centre, 2 + 3 + 2 = 7. A left menu part swaps in the 4-wide left menu cap for 9. A right
// menu part swaps in the 5-wide right menu cap for 10. Over and pressed looks apply only to the
// part under the pointer, whole-button menus change every column, and a forced disabled look
// covers the menu part too.
TEST(BaseButtonSkin, StateImagesAreComposedFromTheirFrames) {
    const std::vector<CutCase> cases = {
        {"no menu part, normal", 0, false, true, -1, false, 0, "1.1 1.1 1.2 1.2 1.2 1.3 1.3"},
        {"whole-button menu, over", 1, false, true, 50, false, 0, "3.1 3.1 3.2 3.2 3.2 3.3 3.3"},
        {"left menu part", 2, false, true, -1, false, 0, "1.4 1.4 1.4 1.4 1.2 1.2 1.2 1.3 1.3"},
        {"right menu part", 3, true, true, -1, false, 0,
         "5.1 5.1 5.2 5.2 5.2 5.5 5.5 5.5 5.5 5.5t"},
        {"over the right menu part, on", 3, true, true, 98, false, 0,
         "5.1 5.1 5.2 5.2 5.2 7.5 7.5 7.5 7.5 7.5t"},
        {"over the left menu part", 2, false, true, 2, false, 0,
         "3.4 3.4 3.4 3.4 1.2 1.2 1.2 1.3 1.3"},
        {"pressed in the right menu part", 3, false, true, 98, true, 0,
         "1.1 1.1 1.2 1.2 1.2 4.5 4.5 4.5 4.5 4.5t"},
        {"in the menu part, over looks off", 3, true, false, 98, false, 0,
         "5.1 5.1 5.2 5.2 5.2 5.5 5.5 5.5 5.5 5.5t"},
        {"disabled look in the menu part stays disabled", 3, false, true, 98, false, 2,
         "2.1 2.1 2.2 2.2 2.2 2.5 2.5 2.5 2.5 2.5t"},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.name);
        Placed p(c.value);
        p.b->sourceImage(codedStrip());
        p.b->leftCapWidth = 2;
        p.b->rightCapWidth = 2;
        p.b->leftCapMenuWidth = 4;
        p.b->rightCapMenuWidth = 5;
        p.b->menuType = c.menuType;
        p.b->enableMouseOverState = c.overLooks;
        if (c.moveX >= 0) {
            p.b->simulateMouseEnter();
            p.b->simulateMouseMove(c.moveX, 5);
        }
        if (c.press) p.b->simulateMouseDown(c.moveX, 5);
        // Forcing 0 drops any earlier force, so the live state is what gets imaged.
        p.b->forceApperanceState(c.forced);
        auto image = p.b->getImageForState(p.b->getApperanceState());
        ASSERT_TRUE(image);
        EXPECT_EQ(image->Height(), 3);
        EXPECT_EQ(codes(image), c.codes);
    }
}

// With the left menu part, the cut takes the first 20 source columns as the left piece and the
// centre starts at source x = 20. The destination is 20 + 70 + 10 = 100, the button's width, and
// only the centre stretches.
TEST(BaseButtonSkin, TheLeftMenuPartIsTheSkinsLeftCapWhenStretched) {
    Placed p;
    // Columns 10, 5, 10, 20, 20; frames 12 high.
    p.b->sourceImage(pf::Picture::create(65, 96));
    p.b->resizeMode = 3;
    p.b->leftCapWidth = 10;
    p.b->rightCapWidth = 10;
    p.b->leftCapMenuWidth = 20;
    p.b->rightCapMenuWidth = 20;
    p.b->menuType = 2;
    RecordingGraphics rg(100, 30);
    p.b->paintInto(rg.g());
    EXPECT_EQ(rg.lines(),
              (std::vector<std::string>{
                  "DrawPicture 0,0 20x30 <- 0,0 20x12", "DrawPicture 20,0 70x30 <- 20,0 5x12",
                  "DrawPicture 90,0 10x30 <- 25,0 10x12", "DrawString 60,18 \"\""}));
}

// No skin gives nil. A 7-row skin gives frames under one row each. Caps of 10 + 10 exceed 16
// columns. Caps of 10 + 6 leave no centre, yet still give a 16-wide image.
TEST(BaseButtonSkin, SkinsThatCannotBeCutGiveNoImage) {
    Placed p;
    EXPECT_TRUE(p.b->getImageForState(1).isNil());  // no skin
    p.b->sourceImage(pf::Picture::create(16, 7));   // frames below one pixel
    EXPECT_TRUE(p.b->getImageForState(1).isNil());
    p.b->sourceImage(pf::Picture::create(16, 24));
    p.b->leftCapWidth = 10;
    p.b->rightCapWidth = 10;  // wider than the skin
    EXPECT_TRUE(p.b->getImageForState(1).isNil());
    p.b->rightCapWidth = 6;  // no centre left, still a skin
    auto image = p.b->getImageForState(1);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Width(), 16);
}

// Merging does nothing until the button has an icon. Once it has one, the covered mask pixel
// changes from 255 to 0.
TEST(BaseButtonIcons, MergingNeedsTheButtonsIcon) {
    Placed p;
    auto dest = pf::Picture::create(4, 4);
    dest->Mask(true)->Graphics()->setForeColor(pf::RGB(255, 255, 255));
    dest->Mask(true)->Graphics()->FillRect(0, 0, 4, 4);
    auto src = pf::Picture::create(2, 2);
    p.b->mergePictureWithMask(dest, 0, 0, src);
    EXPECT_EQ(dest->Mask(true)->Graphics()->Pixel(0, 0).Red(), 255);
    p.b->icon = src;
    p.b->mergePictureWithMask(dest, 0, 0, src);
    EXPECT_EQ(dest->Mask(true)->Graphics()->Pixel(0, 0).Red(), 0);
}

}  // namespace

namespace {

// A skinless button of 100 x 30 on an active window, painted into a recording context.
struct Painted {
    Placed p;
    RecordingGraphics rg{100, 30};
    // The caption, 12-pixel size and colour fix the text metrics that the content tests compute
    // with.
    Painted() {
        p.b->caption("Group A");
        p.b->textSize = 12;
        p.b->textColor = pf::Color(0x204080);
    }
    // Paints on a white page.
    std::vector<std::string> paint() {
        // The white fill stays in the picture, so blended icon pixels can be read back. clear()
        // removes its call from the record, so only the button's own draws are listed.
        rg.g().setForeColor(pf::Color(0xFFFFFF));
        rg.g().FillRect(0, 0, 100, 30);
        rg.clear();
        p.b->paintInto(rg.g());
        return rg.lines();
    }
    std::vector<pf::testsupport::RecordingGraphics::Call> strings() {
        paint();
        return rg.calls("DrawString");
    }
};

// The pinned font at 12 pixels: "Group A" is 49 pixels wide (and a fraction), 14 high, ascent 11.
TEST(BaseButtonContent, TheFontMeasuresAsTheseTestsExpect) {
    // Pins the metrics the other content tests use in their arithmetic.
    RecordingGraphics rg(10, 10);
    rg.g().setTextSize(12);
    EXPECT_EQ(static_cast<int>(rg.g().StringWidth("Group A")), 49);
    EXPECT_EQ(rg.g().StringHeight("Group A", 50), 14);
    EXPECT_EQ(rg.g().TextAscent(), 11);
}

TEST(BaseButtonContent, CaptionIsCentredAndEmbossedOnlyWhenPressedOutsideTheMenuPart) {
    Painted t;
    // x = trunc((100 - 49) / 2), top = trunc(16 / 2 + 0.6), baseline 8 + 11 - 1.
    EXPECT_EQ(t.paint(), (std::vector<std::string>{"DrawString 25,18 \"Group A\""}));
    auto s = t.strings();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].color, pf::Color(0x204080));
    t.p.b->embossCaptionWhenPressed = true;
    t.p.b->captionPositionOffsetX = 2;
    t.p.b->captionPositionOffsetY = -3;
    // The offsets move the caption by (2, -3), to 27, 15. The grey copy is drawn first, one row
    // lower at 16.
    t.p.b->forceApperanceState(8);
    s = t.strings();
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(RecordingGraphics::line(s[0]), "DrawString 27,16 \"Group A\"");
    EXPECT_EQ(s[0].color, pf::Color(0x5A5A5A));
    EXPECT_EQ(RecordingGraphics::line(s[1]), "DrawString 27,15 \"Group A\"");
    EXPECT_EQ(s[1].color, pf::Color(0x204080));
    // Inside the menu part the pressed look has no grey copy.
    t.p.b->menuType = 1;
    t.p.b->simulateMouseEnter();
    t.p.b->simulateMouseMove(50, 10);
    EXPECT_EQ(t.strings().size(), 1u);
    t.p.b->forceApperanceState(3);
    t.p.b->simulateMouseExit();
    EXPECT_EQ(t.strings().size(), 1u);
}

TEST(BaseButtonContent, CaptionKeepsItsRowsInEveryLookWithItsGreyCopyBelowWhenPressed) {
    Painted t;
    t.p.b->embossCaptionWhenPressed = true;
    struct Case {
        int state;
        std::vector<std::string> lines;
    };
    // The caption's baseline is 18 at rest (see above).
    const std::vector<Case> cases = {
        {1, {"DrawString 25,18 \"Group A\""}},
        {2, {"DrawString 25,18 \"Group A\""}},
        {3, {"DrawString 25,18 \"Group A\""}},
        {4, {"DrawString 25,19 \"Group A\"", "DrawString 25,18 \"Group A\""}},
        {5, {"DrawString 25,18 \"Group A\""}},
        {6, {"DrawString 25,18 \"Group A\""}},
        {7, {"DrawString 25,18 \"Group A\""}},
        {8, {"DrawString 25,19 \"Group A\"", "DrawString 25,18 \"Group A\""}},
    };
    for (const Case& c : cases) {
        t.p.b->forceApperanceState(c.state);
        EXPECT_EQ(t.paint(), c.lines) << c.state;
    }
}

// A forced 2 on an enabled button keeps the full colour, while a disabled button dims to 0x9FBFFF.
// On an inactive window with worksWhileDeactivated, the idle live state 2 dims, and entering, live
// state 3, restores the colour.
TEST(BaseButtonContent, TheCaptionDimsWithTheLiveStateNotTheForcedOne) {
    Painted t;
    t.p.b->setEnabled(false);
    EXPECT_EQ(t.strings().at(0).color, pf::Color(0x9FBFFF));
    t.p.b->setEnabled(true);
    t.p.b->forceApperanceState(2);
    EXPECT_EQ(t.strings().at(0).color, pf::Color(0x204080));
    t.p.window->simulateActivate(false);
    t.p.b->worksWhileDeactivated = true;
    EXPECT_EQ(t.strings().at(0).color, pf::Color(0x9FBFFF));
    t.p.b->simulateMouseEnter();
    EXPECT_EQ(t.strings().at(0).color, pf::Color(0x204080));
}

TEST(BaseButtonContent, LeftMenuPartShiftsTheCaption) {
    Painted t;
    t.p.b->menuType = 2;
    t.p.b->leftCapMenuWidth = 20;
    // W = 80: trunc(30 / 2) + 20.
    EXPECT_EQ(t.paint(), (std::vector<std::string>{"DrawString 35,18 \"Group A\""}));
}

// A 4 x 4 icon of one colour.
pf::Ref<pf::Picture> solidIcon(pf::Color c) {
    auto icon = pf::Picture::create(4, 4);
    icon->Graphics()->setForeColor(c);
    icon->Graphics()->FillRect(0, 0, 4, 4);
    return icon;
}

pf::Ref<pf::Picture> redIcon() {
    return solidIcon(pf::RGB(255, 0, 0));
}

// The button without a caption, a red icon at its top-left corner.
struct IconPainted : Painted {
    IconPainted() {
        // With the caption cleared and the icon's position references at (1, 1), page pixel (1, 1)
        // samples the icon alone.
        p.b->caption("");
        p.b->icon = redIcon();
        p.b->iconPositionRefX = 1;
        p.b->iconPositionRefY = 1;
    }
};

// A pressed look outside the menu part darkens red to 204. Inside a whole-button menu part,
// pressed keeps the plain icon. The disabled look blends with the white page to give green of
// about 129, and state 6 keeps it even in the menu part.
TEST(BaseButtonContent, TheIconShowsItsVariantByState) {
    IconPainted t;
    struct Look {
        int state;
        bool inMenuPart;
        int red, green;
    };
    // Disabled: a little less saturated and 45 % transparent over the white page.
    for (Look l : {Look{1, false, 255, 0}, Look{7, false, 255, 0}, Look{4, false, 204, 0},
                   Look{8, false, 204, 0}, Look{4, true, 255, 0}, Look{2, false, 255, 129},
                   Look{6, true, 255, 129}}) {
        t.p.b->menuType = l.inMenuPart ? 1 : 0;
        // Each look enters and moves to (50, 10), inside the whole-button menu part when menuType
        // is 1. It exits at the end so the next look starts fresh.
        t.p.b->simulateMouseEnter();
        t.p.b->simulateMouseMove(50, 10);
        t.p.b->forceApperanceState(l.state);
        t.paint();
        const pf::Color c = t.rg.picture()->Graphics()->Pixel(1, 1);
        EXPECT_NEAR(c.Red(), l.red, 1) << l.state << " " << l.inMenuPart;
        EXPECT_NEAR(c.Green(), l.green, 1) << l.state << " " << l.inMenuPart;
        t.p.b->simulateMouseExit();
    }
}

// Each look is made once per icon: repaints reuse it, another icon gets its own.
TEST(BaseButtonContent, TheIconsLooksAreMadeOncePerIcon) {
    IconPainted t;
    // Three rounds of disabled and pressed paints make each look only once.
    for (int i = 0; i < 3; ++i) {
        t.p.b->forceApperanceState(2);  // disabled
        t.paint();
        t.p.b->forceApperanceState(4);  // pressed
        t.paint();
    }
    EXPECT_EQ(t.p.b->disabledLooksMade, 1);
    EXPECT_EQ(t.p.b->pressedLooksMade, 1);
    auto green = solidIcon(pf::RGB(0, 255, 0));
    auto red = t.p.b->icon;
    // A new icon needs its own disabled look: over white it blends to red 129, green 255.
    t.p.b->icon = green;
    t.p.b->forceApperanceState(2);
    t.paint();
    EXPECT_EQ(t.p.b->disabledLooksMade, 2);
    // The new icon's disabled look over the white page, not the red one's.
    const pf::Color c = t.rg.picture()->Graphics()->Pixel(1, 1);
    EXPECT_NEAR(c.Red(), 129, 1);
    EXPECT_NEAR(c.Green(), 255, 1);
    // Two icons in turn (a page button's) keep their looks; a third one is made anew.
    for (int i = 0; i < 3; ++i) {
        // The loop paints red, green, red, all still disabled, and both cached looks are reused.
        // The final paint is red's look, hence green 129.
        t.p.b->icon = i % 2 ? green : red;
        t.paint();
    }
    EXPECT_EQ(t.p.b->disabledLooksMade, 2);
    EXPECT_NEAR(t.rg.picture()->Graphics()->Pixel(1, 1).Green(), 129, 1);  // red's look
    // A new picture of the same colour counts as another icon and gets a third look.
    t.p.b->icon = redIcon();
    t.paint();
    EXPECT_EQ(t.p.b->disabledLooksMade, 3);
}

TEST(BaseButtonContent, IconBeforeTheCaptionSharesTheContentBox) {
    Painted t;
    auto icon = pf::Picture::create(16, 16);
    t.p.b->icon = icon;
    t.p.b->iconPositionRefX = 3;
    t.p.b->iconPositionRefY = 0;
    // The 16-high icon centred on the 16-high box sits at y = 7, and offset Y of 1 moves it to 8.
    t.p.b->iconPositionOffsetY = 1;
    // Box 65 x 16 at (17, 7); icon at its left, centred on the height; caption 16 to the right,
    // centred on the box's height: 7 + 8 - 7.
    EXPECT_EQ(t.paint(), (std::vector<std::string>{"DrawPicture 17,8 16x16 <- 0,0 16x16",
                                                   "DrawString 33,18 \"Group A\""}));
}

TEST(BaseButtonContent, SizeByContentAddsTheMenuPartAndTheMargins) {
    Placed p;
    p.b->caption("Group A");
    p.b->textSize = 12;
    p.b->menuType = 3;
    p.b->rightCapMenuWidth = 20;
    p.b->resizeByContentExtraWidth = 12;
    p.b->resizeByContentExtraHeight = 4;
    // 49 for the caption, 20 for the right menu part and 12 extra make 81. Height is 14 plus 4,
    // giving 18.
    EXPECT_EQ(p.b->getWidthByContent(), 81);
    EXPECT_EQ(p.b->getHeightByContent(), 18);
    p.b->initialResizeToContentWidth(true);
    p.b->initialResizeToContentHeight(true);
    p.b->initialResize();
    // initialResize only grows, so the larger 100 x 30 bounds stay. resizeToContent then shrinks
    // the button to 81 x 18.
    EXPECT_EQ(p.b->Width(), 100);  // grows only
    EXPECT_EQ(p.b->Height(), 30);
    p.b->resizeToContent(true);
    EXPECT_EQ(p.b->Width(), 81);
    EXPECT_EQ(p.b->Height(), 18);
}

}  // namespace
