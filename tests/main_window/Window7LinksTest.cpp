/*
 * Tests that the main window's link buttons ask the desktop to open the expected addresses. The
 * Links fixture replaces the system URL opener with a hook that records each requested address in
 * `opened`. A test starts the app, uses show() to set the current page and match index directly in
 * the preferences, calls a button's action handler, and compares the recorded list. show() also
 * empties the record, so each case sees only the addresses from its own presses. The page id
 * decides whether the tweet text carries the match and whether the other share addresses carry a
 * match number.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "main_window/Window7.h"
#include "platform/gui/System.h"
#include "tests/app/AppTestSupport.h"

namespace {

// The addresses the desktop was asked to open.
class Links : public AppTest {
protected:
    // The hook is installed after the base setup so that every open request made while the test
    // runs lands in `opened` rather than reaching the desktop.
    void SetUp() override {
        AppTest::SetUp();
        pf::System::setURLOpenerHook(
            [this](const pf::String& url) { opened.push_back(url.str()); });
    }
    void TearDown() override {
        // The hook captures `this`, so it is removed before the base teardown and cannot outlive
        // the fixture.
        pf::System::setURLOpenerHook(nullptr);
        AppTest::TearDown();
    }
    // The fixture file is copied into the data folder as results.xml before start(), so the app
    // loads it at start. The folder is created first so the file has somewhere to go.
    void startWithResults(const std::string& path) {
        std::filesystem::create_directories(dataDir());
        apptest::writeFile(file("results.xml"), apptest::readFile(path));
        start();
        window = Window7();
    }
    // The buttons read these two preferences when they are pressed, so setting them directly is
    // enough and no page switch is needed. The record is cleared last, so it holds only what the
    // next presses open.
    void show(const char* page, int32_t match) {
        app->pref_CurrentPanelId = page;
        app->pref_CurrentDetailMatchIndex = match;
        opened.clear();
    }

    pf::Ref<class Window7> window;
    std::vector<std::string> opened;
};

// These are the fixed pieces of every expected tweet address: the prefix, the trailing product
// link, and the tagline that ends each message.
const std::string kFullResults = std::string(SV_WINDOW_FIXTURES_DIR) + "/FullResults.xml";
const std::string kTweet = "https://twitter.stadixvantora.example/home?status=";
const std::string kArrowToProduct =
    "%20-%3E%20https%3A%2F%2Fwww.stadixvantora.example%2Fvantora%2F";
const std::string kTagline =
    "Stadix%20Vantora%20for%20iPhone%20%26%20iPad%2C%20Mac%2C%20Windows%2C%20Linux";

struct TweetCase {
    const char* page;
    int32_t match;
    std::string message;
};

TEST_F(Links, TheTweetCarriesTheDetailPagesMatch) {
    startWithResults(kFullResults);
    // Match indexes are zero-based. "MATCHDETAIL" shows that the page id is compared without
    // regard to case. Every other page, including one the window does not know, gives the tagline
    // alone, even when a match index is set.
    const TweetCase cases[] = {
        // Played: goals only.
        {"matchdetail", 0,
         "POL%20"
         "0%20-%20GRE%20"
         "1%20%3A%3A%20" +
             kTagline},
        // Decided on penalties: the shoot-out count in encoded parentheses on both sides.
        {"matchdetail", 26,
         "CRO%20"
         "0%284%29%20-%20ENG%20"
         "0%282%29%20%3A%3A%20" +
             kTagline},
        {"MATCHDETAIL", 30,
         "RUS%20"
         "1%285%29%20-%20UKR%20"
         "1%284%29%20%3A%3A%20" +
             kTagline},
        // Any other page: the tagline alone.
        {"calendar", 26, kTagline},
        {"groups", 0, kTagline},
        {"unknown", 0, kTagline},
    };
    for (const TweetCase& c : cases) {
        show(c.page, c.match);
        window->ButtonByTWShare_action(*window->ButtonByTWShare());
        // This is an ASSERT, so a press that opened nothing or more than one address stops the
        // test before opened[0] is read.
        ASSERT_EQ(opened.size(), 1u) << c.page << " " << c.match;
        EXPECT_EQ(opened[0], kTweet + c.message + kArrowToProduct) << c.page << " " << c.match;
    }
}

// No results file is written, so the app starts on its default results. There, match index 30
// still has placeholder slots and no scores, so the empty scores leave two encoded separators in a
// row.
TEST_F(Links, AMatchWithoutResultAndWithOpenSlotsPostsPlaceholdersAndEmptyScores) {
    start();
    window = Window7();
    show("matchdetail", 30);
    window->ButtonByTWShare_action(*window->ButtonByTWShare());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], kTweet + "W29%20%20-%20W30%20%20%3A%3A%20" + kTagline + kArrowToProduct);
}

TEST_F(Links, TeamCodesFromTheDataArePercentEncoded) {
    start();
    window = Window7();
    // A results file that names no team for a knockout slot.
    app->teamStage2->Remove("W29");
    show("matchdetail", 30);
    window->ButtonByTWShare_action(*window->ButtonByTWShare());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], kTweet + "W29%20%28not%20found%29%20%20-%20W30%20%20%3A%3A%20" + kTagline +
                             kArrowToProduct);
}

struct ShareCase {
    const char* page;
    int32_t match;
    const char* suffix;
};

TEST_F(Links, TheShareButtonsAddTheMatchNumberOnTheDetailPage) {
    start();
    window = Window7();
    const std::string product = "https%3A%2F%2Fwww.stadixvantora.example%2Fvantora%2F";
    // The suffix is the one-based match number, so index 30 gives ?m=31. The page id again ignores
    // case ("MatchDetail"). An empty or other page id adds nothing.
    const ShareCase cases[] = {
        {"matchdetail", 0, "?m=1"}, {"matchdetail", 30, "?m=31"}, {"MatchDetail", 9, "?m=10"},
        {"calendar", 30, ""},       {"options", 0, ""},           {"", 0, ""},
    };
    for (const ShareCase& c : cases) {
        show(c.page, c.match);
        window->ButtonFBShare_action(*window->ButtonFBShare());
        window->ButtonGPShare_action(*window->ButtonGPShare());
        // Both buttons are pressed in each case, so the record must hold exactly these two
        // addresses in this order.
        EXPECT_EQ(opened,
                  (std::vector<std::string>{
                      "https://facebook.stadixvantora.example/sharer.php?u=" + product + c.suffix,
                      "https://plus.stadixvantora.example/share?url=" + product + c.suffix}))
            << c.page << " " << c.match;
    }
}

TEST_F(Links, TheInformationAndDonationButtons) {
    start();
    window = Window7();
    // The match detail page is current here, yet none of these buttons adds a match number. The
    // expected list follows the order of the five presses.
    show("matchdetail", 3);
    window->ButtonIOSVersion_action(*window->ButtonIOSVersion());
    window->ButtonPayPalDonate_action(*window->ButtonPayPalDonate());
    window->ButtonQUORVAN_logo_action(*window->ButtonQUORVAN_logo());
    window->ButtonQUORVAN_site_action(*window->ButtonQUORVAN_site());
    window->ButtonQUORVAN_email_action(*window->ButtonQUORVAN_email());
    EXPECT_EQ(opened, (std::vector<std::string>{
                          "https://www.stadixvantora.example/vantora/ios/",
                          "https://store.stadixvantora.example/WebObjects/MZStore.woa/wa/"
                          "viewSoftware?id=000000000&mt=8",
                          "https://donate.stadixvantora.example/cgi-bin/"
                          "webscr?cmd=_s-xclick&hosted_button_id=SVDONATE2012",
                          "https://www.stadixvantora.example/vantora/",
                          "https://www.stadixvantora.example",
                          "mailto:contact@stadixvantora.example",
                      }));
}

TEST_F(Links, AClickOnAShareButtonOpensItsAddressAndTheSpareButtonsAnswerNone) {
    start();
    window = Window7();
    // The window is activated before the mouse events are simulated. Each button must accept the
    // mouse-down (returns true) before its mouse-up completes the click. Only the share button
    // opens an address, so the record holds one entry.
    window->simulateActivate(true);
    show("calendar", 0);
    for (const auto& button : {window->ButtonFBShare(), window->ButtonByStage1121()}) {
        ASSERT_TRUE(button->simulateMouseDown(10, 10));
        button->simulateMouseUp(10, 10);
    }
    EXPECT_EQ(opened, (std::vector<std::string>{
                          "https://facebook.stadixvantora.example/sharer.php?u=https%3A%2F%2Fwww."
                          "stadixvantora.example%2Fvantora%2F"}));
}

}  // namespace
