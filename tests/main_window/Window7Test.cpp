#include <QAction>
#include <QMenuBar>
#include <QWidget>
#include <cstdlib>
#include <filesystem>

#include "app/MenuBar1.h"
#include "main_window/Window7.h"
#include "platform/gui/ImplicitInstance.h"
#include "platform/io/FolderItem.h"
#include "platform/net/HTTPSocket.h"
#include "platform/secrets/SecretStore.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/GuiProbe.h"
#include "tests/support/TestEnvironment.h"

namespace {

using pf::testsupport::GuiProbe;

class MainWindow : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        start();
        window = Window7();
        dialogs->clear();
    }
    pf::Ref<class Window7> window;
};

TEST_F(MainWindow, SizeTitleAndTheApplicationsMenuBar) {
    EXPECT_EQ(Window7(), window);
    // The title is the caption of the page opened on, the calendar.
    EXPECT_TRUE(window->Title().equalsExact(window->ToolbarButton_Matches()->caption()));
    EXPECT_EQ(window->MinWidth(), 608);
    EXPECT_EQ(window->MinHeight(), 560);
    EXPECT_EQ(window->MaxWidth(), 32000);
    EXPECT_EQ(window->MaxHeight(), 32000);
    EXPECT_EQ(window->MenuBar(), MenuBar1());
    // The frame offers no resizing; the grip does it.
    EXPECT_FALSE(window->Resizable());
    EXPECT_TRUE(window->HasBackColor());
    EXPECT_EQ(window->BackColor(), pf::RGB(208, 208, 208));
    window->setWidth(500);
    EXPECT_EQ(window->Width(), 608);
    auto* bar = GuiProbe::widget(*window)->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->actions().size(), 2);
    EXPECT_EQ(bar->actions()[0]->text(), "File");
    EXPECT_EQ(bar->actions()[1]->text(), "Edit");
}

// The window binds the events it handles by the control's name.
TEST_F(MainWindow, EachHandledEventIsBound) {
    EXPECT_TRUE(window->ToolbarButton_Stage2()->action.implemented());
    EXPECT_TRUE(window->ButtonByDate()->action.implemented());
    EXPECT_TRUE(window->Button_MatchesNumberMenu()->popupMenuAction.implemented());
    EXPECT_TRUE(window->Button_First1111211()->action.implemented());
    EXPECT_TRUE(window->Stage2()->subViewDoubleClicked.implemented());
    EXPECT_TRUE(window->TableMatches()->cellDoubleClicked.implemented());
    EXPECT_TRUE(window->TeamFilterField()->textChange.implemented());
    EXPECT_TRUE(window->ScrollBar1()->valueChanged.implemented());
    EXPECT_TRUE(window->Option_ProxyAddress()->TextChange.implemented());
    EXPECT_TRUE(window->HTTPSocketUpdate()->ProxyAuthenticationRequired.implemented());
    // Events the window does not handle stay free for others.
    EXPECT_FALSE(window->ButtonByDate()->popupMenuAction.implemented());
    EXPECT_FALSE(window->Button_First11112()->action.implemented());
}

TEST_F(MainWindow, TheResetItemIsEnabledByTheWindow) {
    auto reset = window->MenuBar()->FindItem("FileResetalldata");
    reset->Enabled = false;
    window->enableMenuItems();
    EXPECT_TRUE(reset->Enabled);
}

TEST_F(MainWindow, ResetAsksAndCancelChangesNothing) {
    app->loadLocalizationData("DE");
    apptest::writeFile(file("Results_01.plist"),
                       "<?xml version=\"1.0\"?>\n<plist version=\"1.0\">\n<dict>\n"
                       "<key>Standing</key>\n<dict/>\n<key>TeamsStage2</key>\n<dict>\n"
                       "<key>1A</key>\n<string>CZE</string>\n</dict>\n"
                       "<key>MatchesResults</key>\n<array/>\n</dict>\n</plist>\n");
    ASSERT_TRUE(app->loadDownloadedResultsData());

    dialogs->answer(pf::DialogButton::Cancel);
    EXPECT_TRUE(window->menuCommand(window->MenuBar()->FindItem("FileResetalldata")));
    ASSERT_EQ(dialogs->dialogs().size(), 1u);
    const pf::MessageDialogSpec& spec = dialogs->dialogs()[0];
    EXPECT_EQ(spec.title, app->getLocalizedString("kOptionsViewResetDataTitle"));
    EXPECT_EQ(spec.message, app->getLocalizedString("kOptionsViewResetDataMessage"));
    EXPECT_EQ(spec.actionCaption, app->getLocalizedString("kOk"));
    EXPECT_TRUE(spec.cancelVisible);
    EXPECT_TRUE(spec.cancelCaption.isEmpty());
    EXPECT_TRUE(spec.cautionIcon);
    EXPECT_EQ(app->teamStage2->GetString("1A"), "CZE");

    dialogs->answer(pf::DialogButton::Action);
    EXPECT_TRUE(window->_FileResetalldata_Action());
    EXPECT_EQ(app->teamStage2->GetString("1A"), "1A");
    EXPECT_EQ(apptest::readFile(file("results.xml")), apptest::defaultResults());
    // The menu texts do not follow the language.
    EXPECT_EQ(window->MenuBar()->FindItem("FileResetalldata")->Text, "Reset all data...");
}

TEST_F(MainWindow, ClosingEndsTheApplication) {
    window->Close();
    EXPECT_TRUE(pf::ImplicitInstance<class Window7>::existing().isNil());
    EXPECT_TRUE(apptest::exists(file("prefs.xml")));
}

// The opening's list of text styles names every style its first paint draws in: a style left
// out is looked up inside that paint instead of while it waits for the backdrop.
TEST_F(MainWindow, TheOpeningPaintDrawsInTheOpeningTextStylesOnly) {
    pf::Graphics::expectTextStyles(openingTextStyles(), app->currentLanguageLabel);
    while (pf::Graphics::prepareExpectedStyle()) {
    }
    const std::uint64_t made = pf::Graphics::textStylesMade();
    const std::string path = svtest::makeTempDir("shot") + "/opening.png";
    ASSERT_TRUE(GuiProbe::grabToPng(*window, path));
    EXPECT_EQ(pf::Graphics::textStylesMade(), made);
}

// Whether a library of this file name is loaded in this process.
bool loaded(const std::string& library) {
    return svtest::readFile("/proc/self/maps").find("/" + library) != std::string::npos;
}

// The network's and the secret store's libraries load with their modules at their first use: the
// start loads neither.
TEST_F(MainWindow, TheStartLoadsNeitherTheNetworksNorTheSecretStoresLibraries) {
    if (svtest::ranInFreshProcess()) return;
    EXPECT_FALSE(loaded("libQt6Network.so"));
    EXPECT_FALSE(loaded("libqt6keychain.so"));
    pf::SecretStore::install(nullptr);
    pf::SecretStore::current();
    EXPECT_TRUE(loaded("libqt6keychain.so"));
    EXPECT_FALSE(loaded("libQt6Network.so"));
    window->HTTPSocketUpdate()->Get("http://127.0.0.1:9/Results_01.plist",
                                    pf::FolderItem::fromPath(file("Results_01.plist")));
    EXPECT_TRUE(loaded("libQt6Network.so"));
    window->HTTPSocketUpdate()->Close();
}

TEST_F(MainWindow, Screenshot) {
    const std::string path = svtest::makeTempDir("shot") + "/window7.png";
    ASSERT_TRUE(GuiProbe::grabToPng(*window, path));
    // Kept for a look when asked for.
    if (const char* keep = std::getenv("SV_KEEP_SCREENSHOT"))
        std::filesystem::copy_file(path, keep, std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
