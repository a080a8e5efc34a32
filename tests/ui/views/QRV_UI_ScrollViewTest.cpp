/*
 * Checks the scroll view underneath the tables: a list of sub-views with their bounds recorded per
 * layout, tag lookup, a paint pipeline that runs its phases in a fixed order around the sub-views
 * that meet the graphics, the content rectangle, and content alignment. The Pipeline fixture
 * writes the phases and the drawn cells into one shared log, so each test can read their order,
 * and the console lines report draw counts and content rects.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/Picture.h"
#include "tests/support/RecordingGraphics.h"
#include "tests/ui/views/ViewsTestSupport.h"

namespace {

using pf::testsupport::RecordingGraphics;
using viewstest::LogCell;
using viewstest::ScrollView;
using viewstest::text;
using viewstest::viewAt;
using Log = std::shared_ptr<std::vector<std::string>>;

// ---- The list of sub-views

TEST(ScrollView, IndexesOutsideTheListGiveNil) {
    ScrollView view;
    EXPECT_EQ(view.getSubViewCount(), 0);
    // An empty list gives nil at index 0 instead of failing.
    EXPECT_FALSE(view.getSubViewAtIndex(0));
    view.addSubView(viewAt(0, 0, 10, 10));
    view.addSubView(viewAt(0, 10, 10, 10));
    EXPECT_EQ(view.getSubViewCount(), 2);
    EXPECT_FALSE(view.getSubViewAtIndex(-1));
    EXPECT_FALSE(view.getSubViewAtIndex(2));
    EXPECT_TRUE(view.getSubViewAtIndex(1));
}

TEST(ScrollView, ANilSubViewIsRefused) {
    ScrollView view;
    view.addSubView(nullptr);
    EXPECT_EQ(view.getSubViewCount(), 0);
    // The refused view adds no entry to the rect array either, so the two lists stay the same
    // length.
    EXPECT_EQ(view.subViewsRectArray.size(), 0u);
}

TEST(ScrollView, TheLastSubViewWithATagWins) {
    ScrollView view;
    for (int tag : {5, 7, 5}) {
        auto v = viewAt(0, 0, 10, 10);
        v->tag = tag;
        view.addSubView(v);
    }
    // The search runs from the end, so the third view, at index 2, wins over the first for tag 5.
    EXPECT_EQ(view.findSubViewIndexByTag(5), 2);
    // A tag of 5.0 matches the integer 5.
    EXPECT_EQ(view.findSubViewIndexByTag(5.0), 2);
    EXPECT_EQ(view.findSubViewIndexByTag(7), 1);
    EXPECT_EQ(view.findSubViewIndexByTag(9), -1);
    EXPECT_EQ(view.getSubViewWithTag(7).objectAs<QRV_UI_View>(), view.getSubViewAtIndex(1));
    // The string "5x" matches no tag, so the result is nil.
    EXPECT_TRUE(view.getSubViewWithTag("5x").IsNil());
}

TEST(ScrollView, AddingRecordsTheViewsBoundsUntilTheNextLayout) {
    ScrollView view;
    auto v = viewAt(10, 20, 100, 30);
    view.addSubView(v);
    EXPECT_EQ(view.rect(0), "10,20 100x30");
    v->setLeft(40);
    // The rect is taken when the view is added and stays as it was until the next layout.
    EXPECT_EQ(view.rect(0), "10,20 100x30");
    view.layoutIfNeeded();
    EXPECT_EQ(view.rect(0), "40,20 100x30");
}

TEST(ScrollView, RemovingAllRepaintsOnlyWhenAsked) {
    ScrollView view;
    view.addSubView(viewAt(0, 0, 10, 10));
    view.removeAllSubViews(false);
    EXPECT_EQ(view.getSubViewCount(), 0);
    EXPECT_EQ(view.refreshes, 0);
    view.removeAllSubViews(true);
    EXPECT_EQ(view.refreshes, 1);
}

// ---- The paint pipeline

// A scroll view of the graphics' size whose phases are noted in one log with its sub-views.
struct Pipeline {
    ScrollView view;
    Log log = std::make_shared<std::vector<std::string>>();
    RecordingGraphics g{200, 100};
    Pipeline() {
        view.setBounds(0, 0, 200, 100);
        const auto note = [this](const char* name) {
            // Every phase hook appends its own name, so the log keeps the order in which the
            // phases ran.
            return [this, name](pf::Graphics&) { log->push_back(name); };
        };
        view.willPaintBackground.bind(note("willPaintBackground"));
        view.didPaintBackground.bind(note("didPaintBackground"));
        view.willPaintSubViews.bind(note("willPaintSubViews"));
        view.didPaintSubViews.bind(note("didPaintSubViews"));
        view.willPaint.bind([this](pf::Graphics&, const pf::Ref<QRV_UI_Rect>& r) {
            log->push_back("willPaint " + text(*r));
        });
        view.didPaint.bind(
            [this](pf::Graphics&, const pf::Ref<QRV_UI_Rect>&) { log->push_back("didPaint"); });
    }
    // A logged cell at the bounds given.
    void add(const std::string& name, int left, int top, int width, int height) {
        // A LogCell writes its name and drawn bounds into the same log when it is drawn.
        auto cell = pf::make<LogCell>(name, log);
        cell->setBounds(left, top, width, height);
        view.addSubView(cell);
    }
    void paint() { view.drawIntoGraphics(&g.g()); }
};

TEST(ScrollView, APaintRunsItsPhasesInOrderAroundTheVisibleSubViews) {
    Pipeline p;
    p.add("a", 10, 20, 100, 30);
    // b starts at 300, below the 100-high view, so it is never drawn.
    p.add("b", 0, 300, 100, 30);
    // A mark after the sub-views: only the border follows it.
    p.view.didPaintSubViews.bind([&](pf::Graphics& g) {
        p.log->push_back("didPaintSubViews");
        g.FillRect(1, 1, 1, 1);
    });
    p.paint();
    // The willPaint rect is the area painted, here the whole 200 x 100 view.
    EXPECT_EQ(*p.log, (std::vector<std::string>{"willPaint 0,0 200x100", "willPaintBackground",
                                                "didPaintBackground", "willPaintSubViews",
                                                "a 10,20 100x30", "didPaintSubViews", "didPaint"}));
    const auto calls = p.g.lines();
    ASSERT_GE(calls.size(), 5u);
    // The border is four lines drawn around the edge from 0,0 to 199,99, and it is drawn after
    // didPaintSubViews.
    EXPECT_EQ(std::vector<std::string>(calls.end() - 5, calls.end()),
              (std::vector<std::string>{"FillRect 1,1 1x1", "DrawLine 0,0 +199,+0",
                                        "DrawLine 199,0 +0,+99", "DrawLine 199,99 -199,+0",
                                        "DrawLine 0,99 +0,-99"}));
}

TEST(ScrollView, AnEmptyViewPaintsBackgroundBorderAndEveryPhase) {
    Pipeline p;
    viewstest::ConsoleLog console;
    p.paint();
    // Six phase entries and no cell entry.
    EXPECT_EQ(p.log->size(), 6u);
    EXPECT_EQ(p.g.calls("FillRect").size(), 1u);
    EXPECT_EQ(p.g.calls("DrawLine").size(), 4u);
    // Even with no sub-views, the paint prints one count line, with both counts zero.
    EXPECT_EQ(console.linesStartingWith("Cell draw count"),
              (std::vector<std::string>{"Cell draw count: Drawed=0 Not drawed=0"}));
}

TEST(ScrollView, SubViewsAreDrawnMovedByScrollAndAlignmentAndEveryPaintLaysThemOutAgain) {
    Pipeline p;
    p.view.scrollPositionX = 3;
    p.view.scrollPositionY = 5;
    p.view.contentAlignOffsetX = -4;  // kept: no alignment mode is set
    p.add("a", 10, 20, 100, 30);
    p.paint();
    // The drawn x is 10 - 3 - (-4) = 11 and the drawn y is 20 - 5 = 15: both the scroll and the
    // align offset are subtracted.
    EXPECT_EQ(p.log->at(4), "a 11,15 100x30");
    p.view.getSubViewAtIndex(0)->setLeft(50);
    p.log->clear();
    p.paint();
    // No needLayout was set, yet the new left of 50 is used, because every paint lays out again.
    EXPECT_EQ(p.log->at(4), "a 51,15 100x30");
}

struct CullCase {
    const char* name;
    int top;      // of a 30-high sub-view, in content coordinates
    int scrollY;  // scroll position
    bool drawn;
};

class Culling : public testing::TestWithParam<CullCase> {};

TEST_P(Culling, OnlySubViewsThatMeetTheGraphicsAreDrawn) {
    const auto& c = GetParam();
    Pipeline p;
    p.add("cell", 0, c.top, 50, 30);
    p.view.scrollPositionY = c.scrollY;
    viewstest::ConsoleLog console;
    p.paint();
    // A drawn cell adds one entry to the six phase entries.
    EXPECT_EQ(p.log->size(), c.drawn ? 7u : 6u);
    EXPECT_EQ(console.linesStartingWith("Cell draw count"),
              (std::vector<std::string>{c.drawn ? "Cell draw count: Drawed=1 Not drawed=0"
                                                : "Cell draw count: Drawed=0 Not drawed=1"}));
}

// The graphics is 100 high: rows 0 .. 99.
INSTANTIATE_TEST_SUITE_P(ScrollView, Culling,
                         testing::Values(CullCase{"Inside", 10, 0, true},
                                         CullCase{"LastRowOnTheTopRow", 0, 29, true},
                                         CullCase{"EndsOneRowAbove", 0, 30, false},
                                         CullCase{"FirstRowOnTheLastRow", 99, 0, true},
                                         CullCase{"StartsOneRowBelow", 100, 0, false},
                                         CullCase{"ScrolledIntoView", 200, 150, true}),
                         [](const auto& info) { return info.param.name; });

TEST(ScrollView, ThreeSubViewsWithTheSecondScrolledAwayDrawTwo) {
    Pipeline p;
    p.add("a", 0, 100, 50, 30);
    p.add("b", 0, 0, 50, 30);
    p.add("c", 0, 150, 50, 30);
    // After the scroll of 75, a spans 25..54 and c 75..104, so both are drawn; b spans -75..-46
    // and is skipped.
    p.view.scrollPositionY = 75;  // b ends at 29, above the view
    viewstest::ConsoleLog console;
    p.paint();
    EXPECT_EQ(console.linesStartingWith("Cell draw count"),
              (std::vector<std::string>{"Cell draw count: Drawed=2 Not drawed=1"}));
}

TEST(ScrollView, AGraphicsWithoutAreaDrawsNoSubViewsButRunsEveryPhase) {
    ScrollView view;
    Log log = std::make_shared<std::vector<std::string>>();
    auto cell = pf::make<LogCell>("a", log);
    cell->setBounds(0, 0, 10, 10);
    view.addSubView(cell);
    int phases = 0;
    view.willPaintSubViews.bind([&](pf::Graphics&) { ++phases; });
    view.didPaintBackground.bind([&](pf::Graphics&) { ++phases; });
    RecordingGraphics g(0, 0);
    // A 0 x 0 graphics and rect meet no sub-view, so the cell is never drawn, but both counted
    // phases still run.
    view.drawIntoGraphicsRect(&g.g(), pf::make<QRV_UI_Rect>(0, 0, 0, 0));
    EXPECT_TRUE(log->empty());
    EXPECT_EQ(phases, 2);
}

TEST(ScrollView, ClippedSubViewsGetAContextOfTheirOwnAtTheOrigin) {
    Pipeline p;
    p.view.clipSubViews = true;
    p.add("a", 10, 20, 100, 30);
    p.paint();
    // With clipping on, the cell draws into its own context, so it sees itself at 0,0 instead of
    // 10,20.
    EXPECT_EQ(p.log->at(4), "a 0,0 100x30");
}

// ---- Content rectangle

struct ContentCase {
    const char* name;
    std::vector<std::array<int, 4>> subViews;  // left, top, width, height
    bool realSize;
    const char* content;
};

class Content : public testing::TestWithParam<ContentCase> {};

TEST_P(Content, EnclosesTheSubViews) {
    const auto& c = GetParam();
    ScrollView view;
    // False measures the content from the origin out to the farthest right and bottom; true takes
    // the tight bounding box of the sub-views.
    view.scrollAreaUseRealContenSize = c.realSize;
    for (const auto& b : c.subViews)
        view.addSubView(viewAt(b[0], b[1], b[2], b[3]));
    viewstest::ConsoleLog console;
    view.layoutIfNeeded();
    EXPECT_EQ(text(*view.contentSizeRect), c.content);
    // Each layout prints one content-rect line.
    EXPECT_EQ(console.linesStartingWith("Content rect= x: ").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    ScrollView, Content,
    testing::Values(ContentCase{"Empty", {}, false, "0,0 0x0"},
                    ContentCase{"OneFromTheOrigin", {{10, 20, 100, 50}}, false, "0,0 110x70"},
                    ContentCase{"OneReal", {{10, 20, 100, 50}}, true, "10,20 100x50"},
                    ContentCase{"PartlyLeftOfTheOrigin", {{-30, 0, 100, 10}}, false, "0,0 70x10"},
                    ContentCase{"PartlyLeftReal", {{-30, 0, 100, 10}}, true, "-30,0 100x10"},
                    ContentCase{"TwoReal", {{10, 20, 10, 10}, {40, 5, 10, 10}}, true, "10,5 40x25"},
                    ContentCase{"Stacked",
                                {{0, 0, 624, 4}, {0, 4, 624, 24}, {0, 28, 624, 48}},
                                false,
                                "0,0 624x76"}),
    [](const auto& info) { return info.param.name; });

TEST(ScrollView, ContentExactlyAsLargeAsTheViewNeedsNoScrolling) {
    ScrollView view;
    view.setBounds(0, 0, 300, 200);
    auto v = viewAt(0, 0, 300, 200);
    view.addSubView(v);
    EXPECT_FALSE(view.scrollHNeeded());
    // A 300 x 200 content in a 300 x 200 view needs no scroll in either direction.
    EXPECT_FALSE(view.scrollVNeeded());
    v->setHeight(201);
    // needLayout makes the next check measure the content again, now 201 high, so only vertical
    // scrolling is needed.
    view.needLayout = true;
    EXPECT_FALSE(view.scrollHNeeded());
    EXPECT_TRUE(view.scrollVNeeded());
}

// ---- Alignment

struct AlignCase {
    const char* name;
    int mode;
    int contentWidth;  // content at x 0, in a view 600 wide
    int offset;
};

class Alignment : public testing::TestWithParam<AlignCase> {};

TEST_P(Alignment, PlacesContentSmallerThanTheView) {
    const auto& c = GetParam();
    ScrollView view;
    view.setBounds(0, 0, 600, 400);
    view.addSubView(viewAt(0, 0, c.contentWidth, 400));
    // 17 is a leftover offset; the modes that do not align keep it unchanged.
    view.contentAlignOffsetX = 17;
    // -1 for the vertical mode leaves contentAlignOffsetY at 0, and false means no repaint.
    view.setContentAlign(c.mode, -1, false);
    EXPECT_EQ(view.contentAlignOffsetX, c.offset);
    EXPECT_EQ(view.contentAlignOffsetY, 0);
}

INSTANTIATE_TEST_SUITE_P(ScrollView, Alignment,
                         testing::Values(AlignCase{"Mode0", 0, 400, 0},
                                         AlignCase{"Mode1", 1, 400, 0},
                                         AlignCase{"Centre", 2, 400, -100},
                                         AlignCase{"EndKeepsTheLastColumnInside", 3, 400, -200},
                                         AlignCase{"NoModeKeepsTheOffset", -1, 400, 17},
                                         AlignCase{"Mode4KeepsTheOffset", 4, 400, 17},
                                         AlignCase{"CentreOdd", 2, 401, -99},
                                         AlignCase{"WiderThanTheView", 2, 601, 0},
                                         AlignCase{"WiderEnd", 3, 900, 0}),
                         [](const auto& info) { return info.param.name; });

TEST(ScrollView, VerticalAlignmentFollowsTheHeight) {
    ScrollView view;
    view.setBounds(0, 0, 600, 400);
    view.addSubView(viewAt(0, 0, 600, 100));
    view.setContentAlign(-1, 2, false);
    // The same rule applies vertically: 400 - 100 = 300 spare rows, centre -150, end -300.
    EXPECT_EQ(view.contentAlignOffsetY, -150);
    view.setContentAlign(-1, 3, false);
    EXPECT_EQ(view.contentAlignOffsetY, -300);
}

TEST(ScrollView, AlignedContentIsDrawnWhereTheEndAlignmentPutsIt) {
    Pipeline p;  // 200 x 100
    p.add("a", 0, 0, 50, 20);
    p.view.setContentAlign(3, 3, false);
    p.paint();
    // The last column and row land on the view's last ones.
    EXPECT_EQ(p.log->at(4), "a 150,80 50x20");
}

TEST(ScrollView, SetContentAlignRepaintsOnlyWhenAsked) {
    ScrollView view;
    view.setContentAlign(2, 2, false);
    // The third argument alone decides the repaint: false leaves the count at 0 and true adds one.
    EXPECT_EQ(view.refreshes, 0);
    view.setContentAlign(2, 2, true);
    EXPECT_EQ(view.refreshes, 1);
}

}  // namespace
