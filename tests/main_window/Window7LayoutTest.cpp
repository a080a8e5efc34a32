#include <map>
#include <string>
#include <vector>

#include "main_window/Window7.h"
#include "tests/app/AppTestSupport.h"

namespace {

// A control as the layout designs it at 640 x 560, written out here.
struct Expected {
    const char* name;
    const char* className;
    int page;
    int left, top, width, height;
    const char* locks;
};

// clang-format off
const Expected kDesign[] = {
    {"QRV_UI_Button2", "QRV_UI_WindowResizer", 0, 623, 542, 16, 16, "--RB"},
    {"MainPagePanel", "page panel", 0, 0, 55, 640, 454, "LTRB"},
    {"ScrollBar1", "QRV_UI_RSScrollbar", 2, 624, 105, 16, 404, "-TRB"},
    {"ScrollBarGroups", "QRV_UI_RSScrollbar", 3, 624, 55, 16, 454, "-TRB"},
    {"ScrollBarMatchDetail", "QRV_UI_RSScrollbar", 1, 624, 230, 16, 279, "-TRB"},
    {"Option_TimezoneConversionLabel1", "label", 5, 37, 321, 277, 40, "LTR-"},
    {"Option_TimezoneConversionLabel", "label", 5, 37, 256, 277, 40, "LTR-"},
    {"Option_RestoreLastScreenLabel", "label", 5, 37, 202, 277, 40, "LTR-"},
    {"Option_UpdateOnStartLabel", "label", 5, 37, 148, 277, 40, "LTR-"},
    {"Option_LanguageLabel", "label", 5, 37, 89, 277, 40, "LTR-"},
    {"Option_LanguageCreditsLabel", "label", 5, 320, 112, 242, 33, "LTR-"},
    {"Option_UpdateOnStartDescriptionLabel", "label", 5, 320, 170, 281, 26, "LTR-"},
    {"Option_RestoreLastScreenDescriptionLabel", "label", 5, 320, 224, 281, 26, "LTR-"},
    {"Option_TimezoneConversionDescriptionLabel", "label", 5, 320, 278, 281, 26, "LTR-"},
    {"Option_ProxyPassword", "text field", 5, 393, 419, 208, 21, "LTR-"},
    {"StaticText3", "label", 5, 320, 420, 70, 20, "LT--"},
    {"Option_ProxyUsername", "text field", 5, 393, 388, 208, 21, "LTR-"},
    {"StaticText2", "label", 5, 320, 389, 70, 20, "LT--"},
    {"StaticText1", "label", 5, 321, 368, 280, 18, "LTR-"},
    {"Option_ProxyAddress", "text field", 5, 320, 345, 281, 21, "LTR-"},
};
// clang-format on

struct Size {
    int width, height;
};

class Layout : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        start();
        window = Window7();
    }
    pf::Ref<class Window7> window;
};

TEST_F(Layout, EveryControlFollowsItsLocksAtEachSize) {
    for (const Size size : {Size{640, 560}, Size{608, 560}, Size{1000, 700}, Size{640, 560}}) {
        window->setBounds(window->Left(), window->Top(), size.width, size.height);
        ASSERT_EQ(window->Width(), size.width);
        ASSERT_EQ(window->Height(), size.height);
        const int dw = size.width - 640, dh = size.height - 560;
        for (const Expected& e : kDesign) {
            SCOPED_TRACE(std::string(e.name) + " at " + std::to_string(size.width) + "x" +
                         std::to_string(size.height));
            pf::Ref<pf::RectControl> c = window->controlByName(e.name);
            ASSERT_TRUE(c);
            const std::string locks = e.locks;
            const bool l = locks[0] == 'L', t = locks[1] == 'T', r = locks[2] == 'R',
                       b = locks[3] == 'B';
            // Locked left and right: grows; right only: moves; else stays.
            EXPECT_EQ(c->Left(), e.left + (r && !l ? dw : 0));
            EXPECT_EQ(c->Width(), e.width + (r && l ? dw : 0));
            EXPECT_EQ(c->Top(), e.top + (b && !t ? dh : 0));
            EXPECT_EQ(c->Height(), e.height + (b && t ? dh : 0));
            EXPECT_EQ(c->LockLeft(), l);
            EXPECT_EQ(c->LockTop(), t);
            EXPECT_EQ(c->LockRight(), r);
            EXPECT_EQ(c->LockBottom(), b);
        }
    }
}

TEST_F(Layout, TheTableNamesEachControlsClassAndPage) {
    for (const Expected& e : kDesign) {
        const Window7::ControlDesign* d = Window7::controlDesign(e.name);
        ASSERT_NE(d, nullptr) << e.name;
        EXPECT_STREQ(d->className, e.className) << e.name;
        EXPECT_EQ(d->page, e.page) << e.name;
        pf::Ref<pf::RectControl> c = window->controlByName(e.name);
        ASSERT_TRUE(c) << e.name;
        EXPECT_EQ(c->PanelIndex(), e.page - 1) << e.name;
    }
}

TEST_F(Layout, ControlsAreMadeInTheirOrderParentsFirst) {
    const auto& designs = Window7::controlDesigns();
    std::map<std::string, int> made;
    int previous = 0;
    for (const auto& d : designs) {
        EXPECT_GT(d.number, previous) << d.name;
        previous = d.number;
        if (*d.parent && made.count(d.parent) == 0) {
            // A parent the table does not hold yet: its class has not been built.
            EXPECT_EQ(Window7::controlDesign(d.parent), nullptr) << d.name;
        }
        made[d.name] = d.number;
    }
    // The window's controls, in the table's order (the socket is no control of the window).
    int i = 0;
    for (const auto& d : designs) {
        if (std::string(d.className) == "HTTP client socket") continue;
        EXPECT_TRUE(window->Control(i++)->Name().equalsExact(d.name)) << d.name;
    }
    EXPECT_EQ(window->ControlCount(), i);
}

TEST_F(Layout, EachPageShowsItsOwnControls) {
    const char* pages[] = {"matchdetail", "calendar", "groups", "stage2", "options"};
    for (int p = 0; p < 5; ++p) {
        window->switchPanel(pages[p]);
        for (const Expected& e : kDesign) {
            pf::Ref<pf::RectControl> c = window->controlByName(e.name);
            EXPECT_EQ(c->isShown(), e.page == 0 || e.page == p + 1) << e.name << " on " << pages[p];
        }
    }
}

TEST_F(Layout, TheProxyFieldsStartDisabledInTheirTabOrder) {
    EXPECT_FALSE(window->Option_ProxyAddress()->Enabled());
    EXPECT_FALSE(window->Option_ProxyUsername()->Enabled());
    EXPECT_FALSE(window->Option_ProxyPassword()->Enabled());
    EXPECT_TRUE(window->Option_ProxyPassword()->Password());
    EXPECT_EQ(window->Option_ProxyAddress()->TabIndex(), 6);
    EXPECT_EQ(window->Option_ProxyUsername()->TabIndex(), 7);
    EXPECT_EQ(window->Option_ProxyPassword()->TabIndex(), 8);
}

TEST_F(Layout, TheScrollBarsStartAsDesigned) {
    for (const auto& bar :
         {window->ScrollBar1(), window->ScrollBarGroups(), window->ScrollBarMatchDetail()}) {
        EXPECT_EQ(bar->Minimum(), 0);
        EXPECT_EQ(bar->Maximum(), 3000);
        EXPECT_EQ(bar->Value(), 0);
        EXPECT_EQ(bar->LineStep(), 10);
        EXPECT_EQ(bar->PageStep(), 50);
    }
}

TEST_F(Layout, AnAccessorOfTheWrongClassOrAMissingControlRaises) {
    EXPECT_THROW(pf::cast<pf::TextField>(window->controlByName("StaticText1")),
                 pf::IllegalCastException);
    EXPECT_TRUE(window->controlByName("NoSuchControl").isNil());
}

struct GripCase {
    const char* name;
    int dragX, dragY;
    int width, height;
};

TEST_F(Layout, TheGripResizesWithinTheWindowsLimits) {
    const GripCase cases[] = {
        {"smaller than the minimum", -300, -200, 608, 560},
        {"wider and higher", 392, 140, 1000, 700},
        {"back below the minimum width only", -500, 0, 608, 700},
        {"to the design size", 32, -140, 640, 560},
    };
    auto grip = window->QRV_UI_Button2();
    for (const GripCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(grip->simulateMouseDown(8, 8));
        grip->simulateMouseDrag(8 + c.dragX, 8 + c.dragY);
        grip->simulateMouseUp(8 + c.dragX, 8 + c.dragY);
        EXPECT_EQ(window->Width(), c.width);
        EXPECT_EQ(window->Height(), c.height);
        // The grip keeps to the bottom-right corner.
        EXPECT_EQ(grip->Left(), c.width - 17);
        EXPECT_EQ(grip->Top(), c.height - 18);
        EXPECT_EQ(window->MainPagePanel()->Width(), c.width);
        EXPECT_EQ(window->MainPagePanel()->Height(), c.height - 106);
    }
}

}  // namespace
