/*
 * Checks that a container control holds its own child controls. The children are counted and found
 * by name on the container rather than the window, and their widgets are children of the
 * container's widget, at bounds relative to it. On a resize of the container, Resizing fires with
 * the new size, then the children are laid out by their locks, then Resized fires. The Holder
 * fixture builds the layout every test shares.
 */
#include <gtest/gtest.h>

#include <QWidget>
#include <string>
#include <vector>

#include "platform/core/Exception.h"
#include "platform/gui/ContainerControl.h"
#include "platform/gui/TextField.h"
#include "platform/gui/Window.h"
#include "tests/support/GuiProbe.h"

namespace {

using pf::testsupport::GuiProbe;

// A 148 x 22 container on a window, holding a text field at (19, 1) 109 x 20.
struct Holder {
    pf::Ref<pf::Window> window = pf::make<pf::Window>();
    pf::Ref<pf::ContainerControl> box = pf::make<pf::ContainerControl>();
    pf::Ref<pf::TextField> field = pf::make<pf::TextField>();

    Holder() {
        box->setBounds(30, 40, 148, 22);
        field->setBounds(19, 1, 109, 20);
        box->addControl(field, "TextFieldControl");
        // The field is added to the container before the container goes on the window, and its
        // widget still ends up inside the container's.
        window->addControl(box, "Box");
    }
};

TEST(ContainerControl, HoldsItsControlsInsideItselfAndOffTheWindowsList) {
    Holder h;
    EXPECT_EQ(h.window->ControlCount(), 1);
    EXPECT_EQ(h.box->ControlCount(), 1);
    // Lookup by name ignores case, while Name keeps the case given when the control was added.
    EXPECT_EQ(h.box->controlByName("textfieldcontrol").get(), h.field.get());
    EXPECT_FALSE(h.box->controlByName("Other"));
    // With one control, index 1 is out of range and throws.
    EXPECT_THROW(h.box->Control(1), pf::OutOfBoundsException);
    EXPECT_EQ(h.field->Parent(), h.box.get());
    EXPECT_EQ(h.field->Window(), h.window.get());
    EXPECT_TRUE(h.field->Name().equalsExact("TextFieldControl"));
    // The field's widget lies inside the container's, at bounds relative to it.
    QWidget* inner = GuiProbe::widget(*h.field);
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->parentWidget(), GuiProbe::widget(*h.box));
    EXPECT_EQ(inner->geometry(), QRect(19, 1, 109, 20));
    // A control that already has a parent cannot be added again under another name.
    EXPECT_THROW(h.box->addControl(h.field, "Again"), pf::Exception);
}

TEST(ContainerControl, ItsControlsFollowItsSizeByTheirLocks) {
    Holder h;
    std::vector<std::string> log;
    h.box->Resizing.bind([&] { log.push_back("Resizing " + std::to_string(h.box->Width())); });
    h.box->Resized.bind(
        [&] { log.push_back("Resized, field " + std::to_string(h.field->Width())); });
    h.field->setLocks(true, true, true, false);
    // Locked left and right, the field grows with the container: 148 to 170 is +22, so 109 becomes
    // 131. Resizing already sees 170, and Resized sees the field laid out.
    h.box->setWidth(170);
    EXPECT_EQ(h.field->Width(), 131);
    EXPECT_EQ(log, (std::vector<std::string>{"Resizing 170", "Resized, field 131"}));
    // A move alone is no resize.
    log.clear();
    // Changing only the position raises neither Resizing nor Resized.
    h.box->setLeft(0);
    EXPECT_TRUE(log.empty());
    // Locked right only: the field moves instead.
    h.field->setLocks(false, true, true, false);
    // Locked right only, the 10-pixel shrink from 170 to 160 moves the field left from 19 to 9,
    // and its width stays 131.
    h.box->setWidth(160);
    EXPECT_EQ(h.field->Left(), 9);
    EXPECT_EQ(h.field->Width(), 131);
}

TEST(ContainerControl, AResizingHandlerMayHoldTheSize) {
    Holder h;
    h.field->setLocks(true, true, true, false);
    int resized = 0;
    h.box->Resizing.bind([&] {
        // A Resizing handler may set the width again. The field is laid out from the final 100:
        // 148 to 100 is -48, so 109 becomes 61. Resized is raised once.
        if (h.box->Width() < 100) h.box->setWidth(100);
    });
    h.box->Resized.bind([&] { ++resized; });
    h.box->setWidth(80);
    EXPECT_EQ(h.box->Width(), 100);
    EXPECT_EQ(h.field->Width(), 61);
    EXPECT_EQ(resized, 1);
}

}  // namespace
