/*
 * Opens the toolbar folder's controls with their pictures absent. It checks that each still keeps
 * its size, lays out or works, while drawing nothing. The fixture points the resources folder at a
 * new empty directory for each test and resets it afterwards. drawn paints a control into a
 * recording surface and returns what was recorded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/io/KnownFolder.h"
#include "tests/support/RecordingGraphics.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestEnvironment.h"
#include "tests/ui/toolbar/ToolbarTestWindow.h"
#include "ui/toolbar/QRV_UI_SearchField.h"
#include "ui/toolbar/QRV_UI_Toolbar.h"
#include "ui/toolbar/QRV_UI_ToolbarSeparator.h"
#include "ui/toolbar/QRV_UI_WindowResizer.h"

// Every control of the toolbar folder with its picture missing: a process of its own, whose
// resources folder stays empty, so that no accessor ever holds a picture.
namespace {

class MissingSkins : public ::testing::Test {
protected:
    void SetUp() override { pf::KnownFolder::setResourcesPath(svtest::makeTempDir("empty")); }
    void TearDown() override { pf::KnownFolder::setResourcesPath(""); }

    // The surface is at least 1 x 1, so a control of zero width or height can still be painted.
    static std::vector<std::string> drawn(pf::Canvas& canvas) {
        pf::testsupport::RecordingGraphics rec(std::max(1, canvas.Width()),
                                               std::max(1, canvas.Height()));
        canvas.paintInto(rec.g());
        return rec.lines();
    }
};

TEST_F(MissingSkins, AToolbarStillCollectsAndLaysOutItsItems) {
    svtest::clearTrace();
    auto bar = pf::make<QRV_UI_Toolbar>();
    pf::Ref<QRV_UI_DeactivableBackground> spacer;
    auto window = pf::Window::create<svtest::ToolbarTestWindow>([&](pf::Window& w) {
        w.setBounds(0, 0, 200, 80);
        bar->setBounds(0, 0, 200, 40);
        bar->setLocks(true, true, true, false);
        w.addControl(bar, "Toolbar");
        spacer = svtest::item(w, bar.get(), "Spacer", 50, 20, true);
    });
    // Without a picture there is no default height, so the height set here stays at 40.
    EXPECT_FALSE(bar->sourceImage());
    EXPECT_EQ(bar->defaultHeight, -1);
    EXPECT_EQ(bar->Height(), 40);
    EXPECT_TRUE(drawn(*bar).empty());
    window->setWidth(230);
    svtest::paintOnce(*bar);
    EXPECT_EQ(spacer->Width(), 50);
    // The trace shows that the layout pass reached the one spacer, recorded at left 50.
    EXPECT_EQ(svtest::offsetsTrace(), "0|50|");
}

TEST_F(MissingSkins, ASeparatorKeepsItsSizesAndDrawsNothing) {
    auto s = pf::make<QRV_UI_ToolbarSeparator>();
    s->setBounds(0, 0, 10, 48);
    s->setStyle();
    EXPECT_FALSE(s->sourceImage());
    EXPECT_EQ(s->defaultWidth, -1);
    EXPECT_EQ(s->defaultHeight, -1);
    EXPECT_TRUE(drawn(*s).empty());
    // Style 2 without a backdrop changes nothing either.
    s->style = 2;
    s->setStyle();
    EXPECT_EQ(s->Width(), 10);
    EXPECT_EQ(s->Height(), 48);
}

TEST_F(MissingSkins, TheGripDrawsNothing) {
    auto grip = pf::make<QRV_UI_WindowResizer>();
    grip->setBounds(0, 0, 16, 16);
    EXPECT_TRUE(drawn(*grip).empty());
}

TEST_F(MissingSkins, TheSearchFieldWarnsAndDrawsNothing) {
    auto dialogs = pf::testsupport::ScriptedDialogs::install();
    auto window = pf::Window::create<pf::Window>();
    auto field = pf::make<QRV_UI_SearchField>();
    field->setBounds(0, 0, 170, 22);
    window->addControl(field, "Field");
    // Opening without its picture raises exactly one message, which the scripted dialogs catch.
    EXPECT_EQ(dialogs->messages().size(), 1u);
    EXPECT_TRUE(drawn(*field).empty());
    // The field works all the same.
    field->setText("Spa");
    EXPECT_TRUE(field->Text().equalsExact("Spa"));
}

}  // namespace
