/*
 * Renders a table of fifty sample cells over a background image at two sizes, with a vertical
 * scrollbar to its right, then scrolls it by 30. It checks the frame pixels at both side edges,
 * the scroll position and the bar's state. It then writes a picture of the whole window into the
 * test temporary directory and prints its path. Each parameter gives a name and the table's size;
 * the name is both the test's suffix and part of the file name.
 */
#include <gtest/gtest.h>

#include <string>

#include "assets/PictureAccessors.h"
#include "platform/gui/Picture.h"
#include "platform/gui/Window.h"
#include "platform/io/KnownFolder.h"
#include "tests/support/CanvasPicture.h"
#include "tests/support/GuiProbe.h"
#include "tests/support/SampleCells.h"
#include "tests/ui/views/ViewsTestSupport.h"
#include "ui/toolbar/QRV_UI_RSScrollbar.h"

namespace {

using pf::testsupport::GuiProbe;

struct RenderCase {
    const char* name;
    int width, height;
};

class TableRender : public testing::TestWithParam<RenderCase> {
protected:
    // Resource lookup points at the build's resource directory while the test runs and is cleared
    // afterwards, so later tests do not inherit the path.
    void SetUp() override { pf::KnownFolder::setResourcesPath(SV_RESOURCES_DIR); }
    void TearDown() override { pf::KnownFolder::setResourcesPath(""); }
};

// Fifty mixed cells on the shipped backdrop, as the calendar shows them, scrolled a little, with
// a selected row; the window's picture is written beside the test's temporary files.
TEST_P(TableRender, FiftyMixedCellsOnTheBackdrop) {
    const auto& c = GetParam();
    auto window = pf::make<pf::Window>();
    auto table = pf::make<viewstest::Table>();
    auto bar = pf::make<QRV_UI_RSScrollbar>();
    // The window is 16 pixels wider than the table to hold the bar placed at x = width.
    window->setBounds(0, 0, c.width + 16, c.height);
    window->addControl(table, "TableMatches");
    window->addControl(bar, "ScrollBar1");
    table->setBounds(0, 0, c.width, c.height);
    bar->setBounds(c.width, 0, 16, c.height);
    bar->setLineStep(10);
    table->vScrollBar = bar;
    // This binding is what turns the bar's setValue(30) below into the table's scrollPositionY of
    // 30; it captures the local table by reference, which outlives the bar's use in this test.
    bar->valueChanged.bind([&] { table->vScrollChanged(true); });
    table->backgroundImage = Default_desktop_off();
    ASSERT_TRUE(table->backgroundImage);
    table->backgroundImageScaleMode = 7;
    table->backgroundImageAlignV = -1;
    viewstest::fillSampleTable(*table, 50);
    table->clickCell(3);
    // The window is shown and pending events are processed before the bar's value is set.
    window->Show();
    GuiProbe::processEvents();
    bar->setValue(30);
    auto picture = pf::testsupport::CanvasPicture::render(*table);
    ASSERT_TRUE(picture);
    // The frame stays at the view's edges; the content is scrolled by the bar.
    EXPECT_EQ(picture->Graphics()->Pixel(0, c.height / 2).value(), 0x5F5F5Fu);
    EXPECT_EQ(picture->Graphics()->Pixel(c.width - 1, c.height / 2).value(), 0x5F5F5Fu);
    EXPECT_EQ(table->scrollPositionY, 30);
    EXPECT_TRUE(bar->Enabled());
    const std::string path = testing::TempDir() + "views_table_" + c.name + ".png";
    EXPECT_TRUE(GuiProbe::grabToPng(*window, path.c_str()));
    std::printf("%s\n", path.c_str());
}

// The lambda returns each case's name, so the tests are named after their sizes.
INSTANTIATE_TEST_SUITE_P(Views, TableRender,
                         testing::Values(RenderCase{"640x454", 640, 454},
                                         RenderCase{"1400x1000", 1400, 1000}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
