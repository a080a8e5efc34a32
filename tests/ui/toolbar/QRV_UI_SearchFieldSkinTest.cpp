#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <vector>

#include "platform/gui/Window.h"
#include "platform/io/KnownFolder.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestEnvironment.h"
#include "ui/toolbar/QRV_UI_SearchField.h"

// Built twice, with a skin SV_SKIN_WIDTH pixels wide; each build is a process of its own, as the
// skin's accessor keeps the first picture it loads.
namespace {

const pf::String kWarning =
    "Warning: bg image width should be greater that leftCap+centerTile+rightCap";

std::vector<pf::String> messagesOfAnOpen() {
    auto dialogs = pf::testsupport::ScriptedDialogs::install();
    auto window = pf::Window::create<pf::Window>();
    auto field = pf::make<QRV_UI_SearchField>();
    field->setBounds(0, 0, 170, 22);
    window->addControl(field, "Field");
    return dialogs->messages();
}

TEST(QRV_UI_SearchFieldSkin, SV_SKIN_TEST) {
    const std::string dir = svtest::makeTempDir("skin");
    pf::KnownFolder::setResourcesPath(dir);
    // No picture yet: it counts as 0 wide.
    EXPECT_EQ(messagesOfAnOpen(), std::vector<pf::String>{kWarning});
    QImage skin(SV_SKIN_WIDTH, 44, QImage::Format_ARGB32);
    skin.fill(Qt::white);
    ASSERT_TRUE(skin.save(QString::fromStdString(dir + "/SearchField_bg.png")));
    const std::vector<pf::String> expected =
        SV_SKIN_WIDTH <= 88 ? std::vector<pf::String>{kWarning} : std::vector<pf::String>{};
    EXPECT_EQ(messagesOfAnOpen(), expected);
    pf::KnownFolder::setResourcesPath("");
}

}  // namespace
