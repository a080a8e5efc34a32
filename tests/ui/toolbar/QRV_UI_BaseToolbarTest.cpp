/*
 * Drives the toolbar's layout of its directly enclosed items through a test window and checks the
 * results against the items' positions, the toolbar's size and two trace texts read back through
 * svtest. The toolbar records its items' lefts and widths at set-up. Each later width change is
 * laid out again from that record, with the extra or missing width shared among the flexible items
 * from left to right. The offsets trace lists each item's index and recorded left. The lefts trace
 * lists each index, its new left and, in angle brackets, the running share so far. FiveItemBar
 * builds the common five-item row; the other tests build their own bars for collection,
 * auto-positioning, set-up order, bounds and click routing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gui/StaticText.h"
#include "tests/support/GuiProbe.h"
#include "tests/ui/toolbar/ToolbarTestWindow.h"
#include "ui/canvas/QRV_UI_ToolbarButton.h"
#include "ui/canvas/QRV_UI_ToolbarEventSender.h"
#include "ui/toolbar/QRV_UI_BaseToolbar.h"

namespace {

using svtest::item;
using svtest::paintOnce;
using Item = pf::Ref<QRV_UI_DeactivableBackground>;

// A toolbar locked to both sides of a window as wide as itself, at the window's left edge, with
// a row of three fixed items and two flexible ones between them: A (0, 20), flexible S (20, 10),
// B (30, 20), flexible T (50, 10), C (60, 40).
struct FiveItemBar {
    pf::Ref<QRV_UI_BaseToolbar> bar = pf::make<QRV_UI_BaseToolbar>();
    std::vector<Item> items;
    pf::Ref<pf::Window> window;

    // The orientation is assigned only after the window and its items have been built and set up.
    explicit FiveItemBar(int toolBarOrientation = 0) {
        svtest::clearTrace();
        window = pf::Window::create<svtest::ToolbarTestWindow>([this](pf::Window& w) {
            w.setBounds(20, 20, 100, 80);
            bar->setBounds(0, 0, 100, 40);
            bar->setLocks(true, true, true, false);
            w.addControl(bar, "Toolbar");
            items = {item(w, bar.get(), "A", 0, 20), item(w, bar.get(), "S", 20, 10, true),
                     item(w, bar.get(), "B", 30, 20), item(w, bar.get(), "T", 50, 10, true),
                     item(w, bar.get(), "C", 60, 40)};
        });
        bar->toolBarOrientation = toolBarOrientation;
        // Clearing again drops whatever set-up traced, so each test's traces hold only its own
        // layouts.
        svtest::clearTrace();
    }
    // The window's new width, then its paint and the repaint that a size set from inside that
    // paint asks for.
    void windowWidth(int width) {
        window->setWidth(width);
        paintOnce(*bar);
        paintOnce(*bar);
    }
    // Values come in item order A, S, B, T, C, not in order of position.
    std::vector<int> lefts() const {
        std::vector<int> v;
        for (const auto& i : items)
            v.push_back(i->Left());
        return v;
    }
    std::vector<int> widths() const {
        std::vector<int> v;
        for (const auto& i : items)
            v.push_back(i->Width());
        return v;
    }
};

TEST(QRV_UI_BaseToolbar, CollectsItsOwnSizeManagedChildrenInLeftToRightOrder) {
    svtest::clearTrace();
    auto bar = pf::make<QRV_UI_BaseToolbar>();
    std::vector<Item> row;
    Item nested, onWindow;
    auto label = pf::make<pf::StaticText>();
    auto window = pf::Window::create<svtest::ToolbarTestWindow>([&](pf::Window& w) {
        w.setBounds(0, 0, 400, 80);
        bar->setBounds(0, 0, 400, 40);
        bar->setLocks(true, true, true, false);
        w.addControl(bar, "Toolbar");
        // Listed as 300, 10, 120.
        row = {item(w, bar.get(), "Third", 300, 30, true),
               item(w, bar.get(), "First", 10, 20, true),
               item(w, bar.get(), "Second", 120, 40, true)};
        // Not collected: a plain control, a control inside an item, a control on the window.
        label->setBounds(360, 10, 30, 20);
        label->setParent(bar.get());
        label->setLocks(false, true, true, false);
        w.addControl(label, "Label");
        nested = item(w, row[1].get(), "Nested", 12, 5, true);
        onWindow = item(w, nullptr, "OnWindow", 200, 20, true);
    });
    // Collected items come out with neither side lock, while the nested item and the label keep
    // theirs.
    for (const auto& i : row) {
        EXPECT_FALSE(i->LockLeft());
        EXPECT_FALSE(i->LockRight());
    }
    EXPECT_TRUE(nested->LockLeft());
    EXPECT_TRUE(label->LockRight());

    svtest::clearTrace();
    // Three more pixels are shared by three flexible items, one each, taken in left order First,
    // Second, Third. Each next left therefore moves by the running share 1, 2, 3.
    window->setWidth(403);
    paintOnce(*bar);
    // Offsets come sorted by recorded left, 10, 120, 300, not by the order the items were listed
    // in.
    EXPECT_EQ(svtest::offsetsTrace(), "0|10|1|120|2|300|");
    EXPECT_EQ(svtest::leftsTrace(), "0|10<1>1|121<2>2|302<3>");
    EXPECT_EQ(row[1]->Width(), 21);
    EXPECT_EQ(row[2]->Width(), 41);
    EXPECT_EQ(row[0]->Width(), 31);
    // The others follow the window through their own locks, or stay.
    EXPECT_EQ(label->Left(), 363);
    EXPECT_EQ(nested->Left(), 12);
    EXPECT_EQ(onWindow->Left(), 200);
}

TEST(QRV_UI_BaseToolbar, AutoPositionPlacesTheItemsFromTheLeftEdgeAtSetUp) {
    svtest::clearTrace();
    auto bar = pf::make<QRV_UI_BaseToolbar>();
    Item narrow, wide;
    // The owner's open handler runs before the items are collected.
    bar->open.bind([&] {
        bar->autoPositionEnclosedItems = true;
        bar->defaultControlsSpacing = 4;
    });
    auto window = pf::Window::create<svtest::ToolbarTestWindow>([&](pf::Window& w) {
        w.setBounds(0, 0, 300, 80);
        bar->setBounds(50, 0, 200, 40);
        w.addControl(bar, "Toolbar");
        wide = item(w, bar.get(), "Wide", 200, 20);
        narrow = item(w, bar.get(), "Narrow", 100, 10);
    });
    // Narrow goes first because its recorded left of 100 is lower: 50 + 4 = 54. Wide follows at 54
    // + 10 + 4 = 68, and both widths stay as they were.
    EXPECT_EQ(narrow->Left(), 54);
    EXPECT_EQ(narrow->Width(), 10);
    EXPECT_EQ(wide->Left(), 68);
    EXPECT_EQ(wide->Width(), 20);
}

TEST(QRV_UI_BaseToolbar, SetUpRunsTheItemsOwnSetUpFirstAndMovesNothing) {
    std::vector<std::string> log;
    auto bar = pf::make<QRV_UI_BaseToolbar>();
    bar->open.bind([&] { log.push_back("toolbar open"); });
    Item a;
    auto window = pf::Window::create<svtest::ToolbarTestWindow>([&](pf::Window& w) {
        w.setBounds(0, 0, 300, 80);
        bar->setBounds(0, 0, 300, 40);
        bar->setLocks(true, true, true, false);
        w.addControl(bar, "Toolbar");
        a = item(w, bar.get(), "A", 40, 30, true);
        a->open.bind([&] {
            log.push_back("item open");
            // Measured after its own set-up.
            a->width(50);
        });
    });
    // The toolbar's own open runs before any item's open.
    EXPECT_EQ(log, (std::vector<std::string>{"toolbar open", "item open"}));
    EXPECT_EQ(a->Left(), 40);
    EXPECT_EQ(a->Width(), 50);
    svtest::clearTrace();
    window->setWidth(310);
    paintOnce(*bar);
    // The 10 extra pixels are added to the width of 50 measured after the item's own open, not to
    // the 30 it was built with.
    EXPECT_EQ(a->Width(), 60);
    // The record keeps the item's left of 40, so the one item is traced at 40.
    EXPECT_EQ(svtest::offsetsTrace(), "0|40|");
}

TEST(QRV_UI_BaseToolbar, LaysTheRecordedRowOutAsTheWindowWidthChanges) {
    FiveItemBar f;
    // Seven extra pixels: S takes 3 and T takes 4. So B moves by 3 and C by 7, which is the
    // running share shown in brackets.
    f.windowWidth(107);
    EXPECT_EQ(f.widths(), (std::vector<int>{20, 13, 20, 14, 40}));
    EXPECT_EQ(f.lefts(), (std::vector<int>{0, 20, 33, 53, 67}));
    EXPECT_EQ(svtest::offsetsTrace(), "0|0|1|20|2|30|3|50|4|60|");
    EXPECT_EQ(svtest::leftsTrace(), "0|0<0>1|20<3>2|33<3>3|53<7>4|67<7>");
    // Every layout starts from the recorded row.
    f.windowWidth(93);
    EXPECT_EQ(f.widths(), (std::vector<int>{20, 6, 20, 7, 40}));
    EXPECT_EQ(f.lefts(), (std::vector<int>{0, 20, 26, 46, 53}));
    // Back at the recorded width, the row matches the record exactly.
    f.windowWidth(100);
    EXPECT_EQ(f.widths(), (std::vector<int>{20, 10, 20, 10, 40}));
    EXPECT_EQ(f.lefts(), (std::vector<int>{0, 20, 30, 50, 60}));
    // Five items: five pieces on each label per layout.
    EXPECT_EQ(svtest::offsetsTrace(),
              "0|0|1|20|2|30|3|50|4|60|0|0|1|20|2|30|3|50|4|60|"
              "0|0|1|20|2|30|3|50|4|60|");
}

TEST(QRV_UI_BaseToolbar, TheOrientationChangesNothing) {
    FiveItemBar f(1);
    f.windowWidth(107);
    EXPECT_EQ(f.lefts(), (std::vector<int>{0, 20, 33, 53, 67}));
    EXPECT_EQ(f.widths(), (std::vector<int>{20, 13, 20, 14, 40}));
}

TEST(QRV_UI_BaseToolbar, AChangeOfHeightAloneMovesNothing) {
    FiveItemBar f;
    f.bar->setHeight(50);
    paintOnce(*f.bar);
    EXPECT_EQ(f.lefts(), (std::vector<int>{0, 20, 30, 50, 60}));
    // An empty trace means that no layout ran for a change of height alone.
    EXPECT_EQ(svtest::offsetsTrace(), "");
}

TEST(QRV_UI_BaseToolbar, ARowWithoutFlexibleItemsStaysWhereItWas) {
    svtest::clearTrace();
    auto bar = pf::make<QRV_UI_BaseToolbar>();
    Item a;
    auto window = pf::Window::create<svtest::ToolbarTestWindow>([&](pf::Window& w) {
        w.setBounds(0, 0, 100, 80);
        bar->setBounds(0, 0, 100, 40);
        bar->setLocks(true, true, true, false);
        w.addControl(bar, "Toolbar");
        a = item(w, bar.get(), "A", 60, 30);
    });
    window->setWidth(150);
    paintOnce(*bar);
    EXPECT_EQ(a->Left(), 60);
    EXPECT_EQ(a->Width(), 30);
    // With nothing flexible, no layout runs even though the window grew by 50.
    EXPECT_EQ(svtest::offsetsTrace(), "");
}

TEST(QRV_UI_BaseToolbar, TheTraceLabelsKeepTheirLast16KiB) {
    FiveItemBar f;
    // The 16380 dashes plus the 24 characters of one five-item layout make 16404. The oldest 20
    // are dropped, which leaves dashes at the front.
    QRV_Debug()->StaticText1()->setText(std::string(16380, '-'));
    f.windowWidth(107);
    const std::string kept = svtest::offsetsTrace();
    EXPECT_EQ(kept.size(), 16384u);
    EXPECT_EQ(kept.substr(16384 - 24), "0|0|1|20|2|30|3|50|4|60|");
    EXPECT_EQ(kept.substr(0, 5), "-----");
}

TEST(QRV_UI_BaseToolbar, HeldAtItsBoundsWhileTheWindowGoesOn) {
    struct Step {
        int windowWidth;
        int barWidth;
        std::vector<int> lefts;
    };
    struct Case {
        const char* name;
        int minWidth, maxWidth;
        std::vector<Step> steps;
    };
    // Minimum 95 from a window of 90: 5 short, so S loses 3 and T loses 2, giving lefts 0, 20, 27,
    // 47, 55. At 98 the bar follows, 2 short, one from each. Maximum 110 from 120: 10 extra, 5
    // each. At 105: 5 extra, S takes 2 and T takes 3.
    const Case cases[] = {
        // Held at 95 from a window 90 wide: it follows again from a window of 95 on.
        {"minimum 95",
         95,
         -1,
         {{90, 95, {0, 20, 27, 47, 55}},
          {85, 95, {0, 20, 27, 47, 55}},
          {93, 95, {0, 20, 27, 47, 55}},
          {98, 98, {0, 20, 29, 49, 58}}}},
        // Held at 110 from a window 110 wide: it follows again from there down.
        {"maximum 110",
         -1,
         110,
         {{120, 110, {0, 20, 35, 55, 70}},
          {130, 110, {0, 20, 35, 55, 70}},
          {105, 105, {0, 20, 32, 52, 65}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FiveItemBar f;
        f.bar->keepSizeInsideBounds(true);
        // A bound of -1 limits nothing on that side, as the unused side of each case shows.
        f.bar->minWidth(c.minWidth);
        f.bar->maxWidth(c.maxWidth);
        for (const auto& step : c.steps) {
            SCOPED_TRACE(step.windowWidth);
            f.windowWidth(step.windowWidth);
            EXPECT_EQ(f.bar->Width(), step.barWidth);
            EXPECT_EQ(f.lefts(), step.lefts);
        }
    }
}

TEST(QRV_UI_BaseToolbar, ALayoutRunFromItsPaintSettles) {
    FiveItemBar f;
    f.bar->keepSizeInsideBounds(true);
    f.bar->minWidth(95);
    int paints = 0;
    // Counts every paint of the bar, so a layout that keeps asking for repaints would show here.
    f.bar->paint.bind([&](pf::Graphics&) { ++paints; });
    f.window->Show();
    for (int width : {107, 90, 80, 120, 99}) {
        f.window->setWidth(width);
        // Five rounds of events let the resize, and any repaint asked for from inside a paint, go
        // through. Five more rounds must add no paint at all.
        for (int i = 0; i < 5; ++i)
            pf::testsupport::GuiProbe::processEvents();
        const int settled = paints;
        EXPECT_GT(settled, 0);
        for (int i = 0; i < 5; ++i)
            pf::testsupport::GuiProbe::processEvents();
        EXPECT_EQ(paints, settled) << width;
    }
    // The last width, 99, is 1 short: S loses 1 and drops to 9, T loses nothing, so C sits at 59.
    EXPECT_EQ(f.bar->Width(), 99);
    EXPECT_EQ(f.lefts(), (std::vector<int>{0, 20, 29, 49, 59}));
}

// Clicks on the toolbar's own buttons, as the desktop delivers them, reach the toolbar's owner
// before the button's; a button on a control inside the toolbar reaches only that control.
TEST(QRV_UI_BaseToolbar, AClickOnAToolbarButtonReachesTheToolbarFirst) {
    auto bar = pf::make<QRV_UI_BaseToolbar>();
    auto button = pf::make<QRV_UI_ToolbarButton>();
    auto panel = pf::make<QRV_UI_DeactivableBackground>();
    auto inner = pf::make<QRV_UI_ToolbarButton>();
    auto window = pf::Window::create<svtest::ToolbarTestWindow>([&](pf::Window& w) {
        w.setBounds(0, 0, 300, 80);
        bar->setBounds(0, 0, 300, 55);
        w.addControl(bar, "Toolbar");
        button->setBounds(10, 4, 112, 48);
        button->setParent(bar.get());
        w.addControl(button, "ButtonCalendar");
        panel->setBounds(130, 4, 100, 48);
        panel->setParent(bar.get());
        w.addControl(panel, "Panel");
        inner->setBounds(140, 4, 67, 48);
        inner->setParent(panel.get());
        w.addControl(inner, "ButtonInner");
    });
    std::vector<std::string> log;
    // The toolbar's handler receives the clicked control's name as it was added to the window, and
    // the button itself as sender.
    bar->action.bind([&](const pf::String& name, QRV_UI_ToolbarEventSender& sender) {
        log.push_back("toolbar " + name.str());
        EXPECT_EQ(&sender, static_cast<QRV_UI_ToolbarEventSender*>(button.get()));
    });
    button->action.bind([&] { log.push_back("button"); });
    inner->action.bind([&] { log.push_back("inner"); });
    window->simulateActivate(true);
    // Each button is pressed and released at the same point, 20,20.
    for (auto* b : {button.get(), inner.get()}) {
        ASSERT_TRUE(b->simulateMouseDown(20, 20));
        b->simulateMouseUp(20, 20);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"toolbar ButtonCalendar", "button", "inner"}));
    // Without a handler the click is dropped.
    bar->action.unbind();
    ASSERT_TRUE(button->simulateMouseDown(20, 20));
    button->simulateMouseUp(20, 20);
    EXPECT_EQ(log.back(), "button");
}

}  // namespace
