/*
 * Drives the main window's opening through a subclass that records each overridden step in one
 * shared static log. Tests use the log to check the order of the table builds, the language
 * update, the detail and page switches and the update start. The Opening fixture writes a
 * preferences file before start() and opens windows through open(), so TearDown closes each one.
 * SetUp clears the log, because the log outlives every window. Later tests check switching pages
 * by id, toolbar button state and icons, a click on a page button, and the opening picture list.
 */
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "assets/PictureAccessors.h"
#include "assets/PictureLoader.h"
#include "main_window/Window7.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/FileOpenings.h"
#include "tests/support/GuiProbe.h"

namespace {

using apptest::prefsFile;

// Records the steps of the opening in their order.
class RecordingWindow : public Window7 {
public:
    // The log is a function-local static so every RecordingWindow writes to the same list and
    // tests can read it with no instance at hand.
    static std::vector<std::string>& log() {
        static std::vector<std::string> entries;
        return entries;
    }
    void buildMatchesTable() override { note("buildMatchesTable"); }
    void buildGroupsTable() override { note("buildGroupsTable"); }
    // Logs and then throws, yet the first test expects updateUILanguage and both switches after it
    // in the log, so the opening has to go on past this failure.
    void buildStage2Table() override {
        note("buildStage2Table");
        // A failing step stops none of the later ones.
        throw pf::Exception("bracket failed");
    }
    void updateUILanguage() override { note("updateUILanguage"); }
    // Logs and then forwards to the base, so the real detail switch still happens.
    void switchDetailPanel(const pf::String& id) override {
        note("switchDetailPanel " + id.str());
        Window7::switchDetailPanel(id);
    }
    void switchPanel(const pf::String& id) override {
        // Also logs matchesGroupingOrder as it stands when the page is switched; the tests expect
        // 0 there.
        note("switchPanel " + id.str() + " grouping " + std::to_string(matchesGroupingOrder));
        Window7::switchPanel(id);
    }
    void resultsUpdateStart() override { note("resultsUpdateStart"); }

private:
    void note(const std::string& step) { log().push_back(step); }
};

class Opening : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        std::filesystem::create_directories(dataDir());
        RecordingWindow::log().clear();
    }
    void storePrefs(const std::string& entries) {
        apptest::writeFile(file("prefs.xml"), prefsFile(entries));
    }
    // Keeps each Ref in windows so TearDown closes it; windows reached through the bare Window7()
    // accessor are not added here.
    pf::Ref<RecordingWindow> open() {
        auto w = pf::Window::create<RecordingWindow>();
        windows.push_back(w);
        return w;
    }
    void TearDown() override {
        for (auto& w : windows)
            w->Close();
        AppTest::TearDown();
    }
    std::vector<pf::Ref<RecordingWindow>> windows;
};

TEST_F(Opening, StepsRunInOrderAndTheDefaultsAreCalendarAndScorers) {
    storePrefs(
        "<key>CurrentPanelId</key>\n<string>groups</string>\n"
        "<key>CurrentDetailPanelId</key>\n<string>events</string>\n");
    start();
    auto w = open();
    // Without RestoreLastScreen the stored groups and events ids are ignored: the detail goes to
    // scorers and the page to calendar (value 1), and both prefs are replaced by those defaults.
    EXPECT_EQ(RecordingWindow::log(),
              (std::vector<std::string>{"buildMatchesTable", "buildGroupsTable", "buildStage2Table",
                                        "updateUILanguage", "switchDetailPanel scorers",
                                        "switchPanel calendar grouping 0"}));
    EXPECT_EQ(w->MainPagePanel()->Value(), 1);
    EXPECT_TRUE(app->pref_CurrentPanelId.equalsExact("calendar"));
    EXPECT_TRUE(app->pref_CurrentDetailPanelId.equalsExact("scorers"));
}

// The opening page's backdrop copy is read from the window's opening on, while it builds its
// tables and texts: its file is open before the window is shown.
TEST_F(Opening, TheOpeningPagesBackdropIsReadBeforeTheWindowIsShown) {
    // Builds the app by hand instead of calling start(), so the file watcher can be placed after
    // the data loads but before any window exists.
    app = std::make_unique<class App>();
    AppProbe::setStartValues(*app);
    AppProbe::prepareDataFolder(*app);
    AppProbe::loadData(*app);
    ASSERT_TRUE(Default_desktop_off());
    pf::testsupport::FileOpenings openings(std::string(SV_RESOURCES_DIR) +
                                           "/Default_desktop_off.jpg");
    ASSERT_TRUE(openings.watching());
    auto w = open();
    // The window is not yet visible, yet the backdrop file has already been opened at least once.
    EXPECT_FALSE(w->Visible());
    EXPECT_GT(openings.count(), 0);
}

TEST_F(Opening, RestoringShowsTheStoredPageAsStoredLetterCaseKept) {
    storePrefs(
        "<key>RestoreLastScreen</key>\n<true/>\n"
        "<key>CurrentPanelId</key>\n<string>Groups</string>\n"
        "<key>CurrentDetailPanelId</key>\n<string>statistics</string>\n");
    start();
    auto w = open();
    // Indexes 4 and 5 come after the three table builds and the language update.
    EXPECT_EQ(RecordingWindow::log()[4], "switchDetailPanel statistics");
    EXPECT_EQ(RecordingWindow::log()[5], "switchPanel Groups grouping 0");
    EXPECT_EQ(w->MainPagePanel()->Value(), 2);
    EXPECT_TRUE(app->pref_CurrentPanelId.equalsExact("Groups"));
    // The program's own window saves it back as it came.
    closeWindow();
    EXPECT_NE(apptest::readFile(file("prefs.xml")).find("<string>Groups</string>"),
              std::string::npos);
}

TEST_F(Opening, RestoringWithoutStoredIdsOpensTheMatchDetailPageOnScorers) {
    storePrefs("<key>RestoreLastScreen</key>\n<true/>\n");
    start();
    auto w = open();
    EXPECT_EQ(RecordingWindow::log()[4], "switchDetailPanel scorers");
    EXPECT_EQ(RecordingWindow::log()[5], "switchPanel matchdetail grouping 0");
    // With no stored ids, restoring falls back to matchdetail, which is page value 0.
    EXPECT_EQ(w->MainPagePanel()->Value(), 0);
}

TEST_F(Opening, AnUnknownStoredPageLeavesTheFirstPageAndTheLayoutsTitle) {
    storePrefs(
        "<key>RestoreLastScreen</key>\n<true/>\n"
        "<key>CurrentPanelId</key>\n<string>standings</string>\n");
    start();
    auto w = open();
    // "standings" names no page, so the panel stays on 0 and the title stays as the layout set it,
    // while the pref still keeps the unknown id.
    EXPECT_EQ(w->MainPagePanel()->Value(), 0);
    EXPECT_EQ(w->Title(), "senza titolo");
    EXPECT_TRUE(app->pref_CurrentPanelId.equalsExact("standings"));
}

TEST_F(Opening, UpdateOnStartStartsTheDownloadAfterThePageIsChosen) {
    storePrefs("<key>UpdateOnStart</key>\n<true/>\n");
    start();
    open();
    // Seven entries: the six opening steps, then resultsUpdateStart after the page switch.
    ASSERT_EQ(RecordingWindow::log().size(), 7u);
    EXPECT_EQ(RecordingWindow::log()[5], "switchPanel calendar grouping 0");
    EXPECT_EQ(RecordingWindow::log()[6], "resultsUpdateStart");
}

TEST_F(Opening, TheWindowOpensWithoutAnyData) {
    // Nothing loaded (the start values only): the window opens all the same. (A start without a
    // data folder ends before any window: see the application's start-up tests.)
    app = std::make_unique<class App>();
    // Only the start values are set, so matches and UI strings stay empty, and the window still
    // opens on calendar.
    installMainWindow();
    AppProbe::setStartValues(*app);
    auto w = Window7();
    w->Show();
    EXPECT_EQ(app->matches->count(), 0);
    EXPECT_EQ(app->uiStrings->count(), 0);
    EXPECT_TRUE(w->Visible());
    EXPECT_EQ(w->MainPagePanel()->Value(), 1);
}

TEST_F(Opening, TheProgramsWindowOpensOnTheCalendar) {
    start();
    auto w = Window7();
    EXPECT_TRUE(w->Visible());
    EXPECT_EQ(w->MainPagePanel()->Value(), 1);
    EXPECT_EQ(w->matchesGroupingOrder, 0);
}

TEST_F(Opening, SwitchingComparesIgnoringCaseAndAnUnknownIdChangesNoPage) {
    start();
    auto w = Window7();
    struct Case {
        const char* id;
        int value;
    };
    // The cases run in sequence on one window: "" keeps the groups page (2) from the case before
    // it, and "calendar " with a trailing space leaves the 1 set by "calendar"; in every case the
    // pref takes the id exactly as given.
    const Case cases[] = {{"OPTIONS", 4}, {"stage2", 3},   {"MatchDetail", 0}, {"groups", 2},
                          {"", 2},        {"calendar", 1}, {"calendar ", 1},   {"options", 4}};
    for (const Case& c : cases) {
        w->switchPanel(c.id);
        EXPECT_EQ(w->MainPagePanel()->Value(), c.value) << c.id;
        EXPECT_TRUE(app->pref_CurrentPanelId.equalsExact(c.id)) << c.id;
    }
}

TEST_F(Opening, ASwitchPressesOnlyThePagesButtonAndGivesItsShownIcon) {
    start();
    auto w = Window7();
    struct Case {
        const char* id;
        const char* pressed;  // "" for none
    };
    const Case cases[] = {{"groups", "ToolbarButton_Groups"},
                          {"Stage2", "ToolbarButton_Stage2"},
                          {"options", "ToolbarButton_Options"},
                          {"matchdetail", "ToolbarButton_MatchDetail"},
                          {"calendar", "ToolbarButton_Matches"},
                          {"calendar", "ToolbarButton_Matches"},
                          {"elsewhere", ""}};
    struct Button {
        const char* name;
        pf::Ref<pf::Picture> (*normal)();
        pf::Ref<pf::Picture> (*shown)();
    };
    const Button buttons[] = {
        {"ToolbarButton_MatchDetail", &button_matchdetail, &button_matchdetail_on},
        {"ToolbarButton_Matches", &button_calendar, &button_calendar_on},
        {"ToolbarButton_Groups", &button_groupsstage, &button_groupsstage_on},
        {"ToolbarButton_Stage2", &button_secondstage, &button_secondstage_on},
        {"ToolbarButton_Options", &button_options, &button_options_on},
    };
    for (const Case& c : cases) {
        // The title is reset before each switch, so the test can see whether an unknown id leaves
        // it as it was.
        w->setTitle("before");
        w->switchPanel(c.id);
        for (const Button& b : buttons) {
            auto button = pf::cast<QRV_UI_ToolbarButton>(w->controlByName(b.name));
            const bool pressed = std::string(b.name) == c.pressed;
            EXPECT_EQ(button->value(), pressed) << c.id << " " << b.name;
            // A pressed button must carry its "_on" picture and every other button its normal
            // picture.
            EXPECT_EQ(button->icon, pressed ? b.shown() : b.normal()) << c.id << " " << b.name;
            ASSERT_TRUE(button->icon) << b.name;
            if (pressed) {
                EXPECT_TRUE(w->Title().equalsExact(button->caption())) << c.id;
            }
        }
        // An unknown id leaves the title as it was.
        if (!*c.pressed) {
            EXPECT_EQ(w->Title(), "before");
        }
    }
}

TEST_F(Opening, APageButtonClickShowsItsPageAndSavesTheChoice) {
    start();
    auto w = Window7();
    // Activates the window so the button receives the simulated mouse events; 20,20 must hit the
    // button, as the assertion on mouse-down checks.
    w->simulateActivate(true);
    auto button = w->ToolbarButton_Groups();
    ASSERT_TRUE(button->simulateMouseDown(20, 20));
    button->simulateMouseUp(20, 20);
    EXPECT_EQ(w->MainPagePanel()->Value(), 2);
    EXPECT_TRUE(button->value());
    EXPECT_FALSE(w->ToolbarButton_Matches()->value());
    // Written soon after.
    EXPECT_TRUE(apptest::waitForPreferencesWrite(*app));
    EXPECT_NE(apptest::readFile(file("prefs.xml")).find("<string>groups</string>"),
              std::string::npos);
}

}  // namespace

namespace {

// A name the catalogue lacks would be passed over, and its picture read on the window's thread.
TEST(OpeningPictures, EachNamesAPictureOfTheCatalogueOnce) {
    std::set<std::string> seen;
    for (const char* name : openingPictures()) {
        // Each name must give an index below 203 from the loader and be seen only once; the check
        // after the loop keeps an empty list from passing.
        EXPECT_LT(assets::PictureLoader::indexOf(name), 203u) << name;
        EXPECT_TRUE(seen.insert(name).second) << name << " twice";
    }
    EXPECT_FALSE(seen.empty());
}

}  // namespace
