/*
 * Tests the main window's match detail page. They cover navigation between matches with clamping,
 * the matches popup menu, the switch among the scorers, events, statistics and formations panels,
 * the header, the rows each panel builds, and how the detail table sizes, scrolls and draws its
 * rows. The MatchDetail fixture writes a results file (or none, to get the default results) into
 * the data folder, starts the app and takes its window. rows() switches the detail panel and
 * collects the cells the table currently holds, and rowsOf() casts them to one row type. The
 * drawing checks paint into a RecordingGraphics and search its DrawString calls, where each text
 * appears twice, its shadow first, so index 0 is the shadow and index 1 the text. Tests that open
 * twice in one body close the window and reset `app` in between.
 */
#include <QApplication>
#include <QWidget>
#include <climits>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "assets/PictureAccessors.h"
#include "main_window/Window7.h"
#include "platform/core/Date.h"
#include "platform/core/Text.h"
#include "tests/app/QueriesTestSupport.h"
#include "tests/support/GuiProbe.h"
#include "tests/support/RecordingGraphics.h"
#include "tournament_views/MatchDetailEvents.h"
#include "tournament_views/MatchDetailFormations.h"
#include "tournament_views/MatchDetailHeader.h"
#include "tournament_views/MatchDetailScorers.h"
#include "tournament_views/MatchDetailStatistics.h"
#include "tournament_views/MatchTextInfoCell.h"
#include "ui/canvas/QRV_UI_Button.h"
#include "ui/canvas/QRV_UI_ToolbarButton.h"
#include "ui/toolbar/QRV_UI_RSScrollbar.h"
#include "ui/views/QRV_UI_ScrollViewMultiPanelTable.h"

namespace {

using pf::testsupport::RecordingGraphics;
using qtest::Ev;
using qtest::Results;

// The drawings of one text (its shadow first).
std::vector<RecordingGraphics::Call> stringsOf(const RecordingGraphics& rec,
                                               const std::string& text) {
    // Texts are matched exactly and in call order, so callers can expect two entries for a text
    // drawn once and read the shadow at index 0 and the text at index 1.
    std::vector<RecordingGraphics::Call> out;
    for (const auto& c : rec.calls("DrawString"))
        if (c.text.str() == text) out.push_back(c);
    return out;
}

Ev event(const char* type, int team, int minute = 1, int extra = 0, const char* player = "") {
    // `minute` defaults to 1, so an event built without a minute still has minute 1, not an empty
    // minute.
    return Ev{.type = type, .team = team, .minute = minute, .extra = extra, .player = player};
}

// The program started on a results file, its window open.
class MatchDetail : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // The folder is created up front because open() may write results.xml into it before the
        // app starts.
        std::filesystem::create_directories(dataDir());
    }
    void open(const std::string& resultsXml = {}) {
        // An empty argument writes no file, so the app starts on its default results.
        if (!resultsXml.empty()) apptest::writeFile(file("results.xml"), resultsXml);
        start();
        window = Window7();
        // An ASSERT in a helper ends only the helper, so callers go on even when no window was
        // found.
        ASSERT_TRUE(window);
    }
    void openFull() { open(apptest::readFile(qtest::fullResultsPath())); }
    // Opens on results where match 6 has these events.
    void openWithEvents(std::vector<Ev> events) {
        // Match index 6 gets a played match with exactly these events. Every other match keeps
        // what the Results builder gives by default.
        open(Results().match(6, qtest::played(std::move(events))).xml());
    }

    // The rows of a panel as it is displayed.
    std::vector<pf::Ref<QRV_UI_View>> rows(const char* panel) {
        // Switching the panel rebuilds the table's cells, so the collected cells belong to
        // `panel`. Null cells are skipped, so the result holds only the cells that exist.
        window->switchDetailPanel(panel);
        std::vector<pf::Ref<QRV_UI_View>> out;
        auto table = window->MatchDetailView();
        for (int k = 0; k < table->getCellItemCount(); ++k)
            if (auto cell = table->getCellItem(k)) out.push_back(cell);
        return out;
    }
    template <class T>
    std::vector<pf::Ref<T>> rowsOf(const char* panel) {
        std::vector<pf::Ref<T>> out;
        for (const auto& cell : rows(panel)) {
            // A cell of the wrong type is reported through EXPECT and then dropped, so the test
            // goes on and the returned list can be shorter than rows().
            auto typed = pf::tryCast<T>(cell);
            EXPECT_TRUE(typed) << panel;
            if (typed) out.push_back(typed);
        }
        return out;
    }
    std::vector<std::string> eventTexts() {
        std::vector<std::string> out;
        for (const auto& row : rowsOf<MatchDetailEvents>("events"))
            out.push_back(row->eventTime.str() + " " + row->eventText.str());
        return out;
    }
    bool infoRowOnly(const char* panel) {
        const auto all = rows(panel);
        if (all.size() != 1) return false;
        auto info = pf::tryCast<MatchTextInfoCell>(all[0]);
        // This is true only when the panel shows exactly one row and that row is the info cell
        // with this exact text.
        return info && info->textInfo.equalsExact("Data not yet available.");
    }

    pf::Ref<class Window7> window;
};

// ---- Navigation
// -----------------------------------------------------------------------------------

struct NavigationCase {
    // `asked` is the index passed in. `stored` is the index expected after clamping. `caption` is
    // the one-based number shown on the menu button. The two flags say whether the first/previous
    // and next/last buttons are enabled.
    int32_t asked;
    int32_t stored;
    const char* caption;
    bool firstAndPrev;
    bool nextAndLast;
};

TEST_F(MatchDetail, NavigationClampsAndSetsTheButtons) {
    open();
    // The default tournament has 31 matches, so indexes clamp to 0..30, for example 1000 to 30
    // with caption "31". INT_MIN and INT_MAX check that clamping survives the extreme values.
    // First and previous are enabled only above 0, next and last only below 30.
    const NavigationCase cases[] = {
        {-5, 0, "1", false, true},      {0, 0, "1", false, true},
        {1, 1, "2", true, true},        {15, 15, "16", true, true},
        {29, 29, "30", true, true},     {30, 30, "31", true, false},
        {31, 30, "31", true, false},    {1000, 30, "31", true, false},
        {INT_MIN, 0, "1", false, true}, {INT_MAX, 30, "31", true, false},
    };
    for (const NavigationCase& c : cases) {
        window->showDetailOfMatch(c.asked);
        EXPECT_EQ(app->pref_CurrentDetailMatchIndex, c.stored) << c.asked;
        EXPECT_TRUE(window->Button_MatchesNumberMenu()->caption().equalsExact(c.caption))
            << c.asked;
        EXPECT_EQ(window->Button_MatchesNumberFirst()->Enabled(), c.firstAndPrev) << c.asked;
        EXPECT_EQ(window->Button_MatchesNumberPrev()->Enabled(), c.firstAndPrev) << c.asked;
        EXPECT_EQ(window->Button_MatchesNumberNext()->Enabled(), c.nextAndLast) << c.asked;
        EXPECT_EQ(window->Button_MatchesNumberLast()->Enabled(), c.nextAndLast) << c.asked;
        EXPECT_EQ(window->MatchDetailHeaderView()->matchNumber, c.stored + 1) << c.asked;
    }
}

TEST_F(MatchDetail, TheNavigationButtonsStepAndShowTheDetailPage) {
    open();
    window->switchPanel("calendar");
    // Pressing next while the calendar is showing both steps the index and switches to the match
    // detail page, pressing its toolbar button. At either end, next and previous leave the index
    // unchanged.
    window->Button_MatchesNumberNext_action(*window->Button_MatchesNumberNext());
    EXPECT_EQ(app->pref_CurrentDetailMatchIndex, 1);
    EXPECT_TRUE(app->pref_CurrentPanelId.equalsExact("matchdetail"));
    EXPECT_TRUE(window->ToolbarButton_MatchDetail()->value());
    window->Button_MatchesNumberLast_action(*window->Button_MatchesNumberLast());
    EXPECT_EQ(app->pref_CurrentDetailMatchIndex, 30);
    window->Button_MatchesNumberNext_action(*window->Button_MatchesNumberNext());
    EXPECT_EQ(app->pref_CurrentDetailMatchIndex, 30);
    window->Button_MatchesNumberPrev_action(*window->Button_MatchesNumberPrev());
    EXPECT_EQ(app->pref_CurrentDetailMatchIndex, 29);
    window->Button_MatchesNumberFirst_action(*window->Button_MatchesNumberFirst());
    EXPECT_EQ(app->pref_CurrentDetailMatchIndex, 0);
    window->Button_MatchesNumberPrev_action(*window->Button_MatchesNumberPrev());
    EXPECT_EQ(app->pref_CurrentDetailMatchIndex, 0);
    EXPECT_TRUE(window->Button_MatchesNumberMenu()->caption().equalsExact("1"));
}

TEST_F(MatchDetail, TheArrowButtonsHaveTheirIcons) {
    open();
    EXPECT_EQ(window->Button_MatchesNumberFirst()->icon, icon_16_arrowfirst());
    EXPECT_EQ(window->Button_MatchesNumberPrev()->icon, icon_16_arrowprev());
    EXPECT_EQ(window->Button_MatchesNumberNext()->icon, icon_16_arrownext());
    EXPECT_EQ(window->Button_MatchesNumberLast()->icon, icon_16_arrowlast());
    // This makes sure the icon accessor returns a picture, so the equalities above are not just
    // null equal to null.
    EXPECT_TRUE(icon_16_arrowfirst());
}

TEST_F(MatchDetail, TheLongFormatHas64MatchesAndUndatedOnesShowNoDate) {
    open();
    // With this mode off, the tournament has 64 matches, so 1000 clamps to index 63. That match
    // has no date in the default results, so the header's date and time are empty.
    app->VantoraTournamentMode = false;
    window->showDetailOfMatch(1000);
    EXPECT_EQ(app->pref_CurrentDetailMatchIndex, 63);
    EXPECT_TRUE(window->Button_MatchesNumberMenu()->caption().equalsExact("64"));
    const MatchDetailHeader& h = *window->MatchDetailHeaderView();
    EXPECT_EQ(h.matchNumber, 64);
    EXPECT_TRUE(h.date.isEmpty());
    EXPECT_TRUE(h.time.isEmpty());
    EXPECT_TRUE(infoRowOnly("events"));
    // The menu is rebuilt after the mode change, so it lists all 64 matches.
    window->buildMatchesMenu();
    EXPECT_EQ(window->Button_MatchesNumberMenu()->popupMenu->Count(), 64);
    window->showDetailOfMatch(40);
    EXPECT_EQ(app->pref_CurrentDetailMatchIndex, 40);
    EXPECT_TRUE(window->Button_MatchesNumberNext()->Enabled());
}

TEST_F(MatchDetail, TheButtonsAreBoundToTheirHandlers) {
    open();
    window->switchPanel("groups");
    // Raising the action goes through the handler bound to the button, unlike calling the _action
    // methods directly. Pressing last from the groups page also sets the main page panel's value
    // to 0.
    window->Button_MatchesNumberLast()->action.raise();
    EXPECT_EQ(app->pref_CurrentDetailMatchIndex, 30);
    EXPECT_EQ(window->MainPagePanel()->Value(), 0);
    window->Button_MatchesNumberPrev()->action.raise();
    EXPECT_EQ(app->pref_CurrentDetailMatchIndex, 29);
    window->Button_MatchesNumberFirst()->action.raise();
    // First then next lands on index 1, showing that each raise reaches its own handler.
    window->Button_MatchesNumberNext()->action.raise();
    EXPECT_EQ(app->pref_CurrentDetailMatchIndex, 1);
    window->ToolbarButtonDetail_Formations()->action.raise();
    EXPECT_TRUE(app->pref_CurrentDetailPanelId.equalsExact("formations"));
    EXPECT_TRUE(window->ToolbarButtonDetail_Formations()->value());
}

TEST_F(MatchDetail, TheUsersChoicesAreSavedSoonAfter) {
    open();
    // The lambda waits for the pending preferences write and then searches the file's text. The
    // key/value layout, newline and tab included, must match exactly.
    const auto saved = [this](const std::string& text) {
        EXPECT_TRUE(apptest::waitForPreferencesWrite(*app));
        return apptest::readFile(file("prefs.xml")).find(text) != std::string::npos;
    };
    window->Button_MatchesNumberLast()->action.raise();
    EXPECT_TRUE(saved("<key>CurrentDetailMatchIndex</key>\n\t<integer>30</integer>"))
        << apptest::readFile(file("prefs.xml"));
    window->ToolbarButtonDetail_Statistics()->action.raise();
    EXPECT_TRUE(saved("<string>statistics</string>"));
    // Choosing menu item 4 also stores and saves index 4.
    ASSERT_TRUE(window->Button_MatchesNumberMenu()->selectMenuItemByIndex(4, true));
    EXPECT_TRUE(saved("<key>CurrentDetailMatchIndex</key>\n\t<integer>4</integer>"));
}

TEST_F(MatchDetail, ADoubleClickOnACalendarRowOrABracketBoxIsSavedSoonAfter) {
    open();
    const auto saved = [this](const std::string& text) {
        EXPECT_TRUE(apptest::waitForPreferencesWrite(*app));
        return apptest::readFile(file("prefs.xml")).find(text) != std::string::npos;
    };
    window->ToolbarButton_Matches()->action.raise();
    ASSERT_TRUE(saved("<key>CurrentPanelId</key>\n\t<string>calendar</string>"));
    // The calendar by date: spacer, day, the first day's two matches (indexes 0 and 1).
    auto table = window->TableMatches();
    ASSERT_GE(table->getCellItemCount(), 4);
    // The row's tag holds the zero-based match index. The double-click reads it, so row 3 shows
    // match index 1.
    ASSERT_EQ(table->getCellItem(3)->tag.IntegerValue(), 1);
    window->TableMatches_cellDoubleClicked(*table, 3);
    EXPECT_TRUE(saved("<key>CurrentPanelId</key>\n\t<string>matchdetail</string>"))
        << apptest::readFile(file("prefs.xml"));
    EXPECT_TRUE(saved("<key>CurrentDetailMatchIndex</key>\n\t<integer>1</integer>"));

    window->ToolbarButton_Stage2()->action.raise();
    ASSERT_TRUE(saved("<key>CurrentPanelId</key>\n\t<string>stage2</string>"));
    // The final's box is the last.
    auto bracket = window->Stage2();
    // Box 6 is the last box of the bracket. Double-clicking it stores index 30 and the match
    // detail page.
    window->Stage2_subViewDoubleClicked(*bracket, 6);
    EXPECT_TRUE(saved("<key>CurrentPanelId</key>\n\t<string>matchdetail</string>"));
    EXPECT_TRUE(saved("<key>CurrentDetailMatchIndex</key>\n\t<integer>30</integer>"));
}

TEST_F(MatchDetail, TabReachesEachPagesScrollBar) {
    openFull();
    // The final's events run past the panel.
    window->Button_MatchesNumberLast()->action.raise();
    window->ToolbarButtonDetail_Events()->action.raise();
    window->Show();
    QWidget* top = pf::testsupport::GuiProbe::widget(*window);
    const std::pair<const char*, pf::Ref<QRV_UI_RSScrollbar>> pages[] = {
        {"calendar", window->ScrollBar1()},
        {"groups", window->ScrollBarGroups()},
        {"matchdetail", window->ScrollBarMatchDetail()}};
    for (const auto& [page, bar] : pages) {
        SCOPED_TRACE(page);
        window->switchPanel(page);
        // Events are processed several times so that the show and the panel switch finish their
        // layout before the scroll bar is checked.
        for (int i = 0; i < 4; ++i)
            pf::testsupport::GuiProbe::processEvents();
        ASSERT_TRUE(bar->Enabled());
        QWidget* target = pf::testsupport::GuiProbe::widget(*bar);
        bool reached = false;
        // Tab is pressed at most 12 times, each time from the focused widget, or from the window
        // when nothing has focus yet, until the page's scroll bar takes focus.
        for (int i = 0; i < 12 && !reached; ++i) {
            QWidget* focus = top->focusWidget() ? top->focusWidget() : top;
            pf::testsupport::GuiProbe::pressKey(focus, Qt::Key_Tab);
            reached = top->focusWidget() == target;
        }
        EXPECT_TRUE(reached);
    }
}

TEST_F(MatchDetail, TheHiddenAirhornButtonOnlyChangesItsIcon) {
    open();
    auto horn = window->Button_First1111211();
    // The button stays hidden. Raising its action only swaps its icon to match its value.
    EXPECT_FALSE(horn->Visible());
    EXPECT_EQ(horn->icon, audio_effects_icons_airhorn());
    horn->value(true);
    horn->action.raise();
    EXPECT_EQ(horn->icon, audio_effects_icons_airhorn_on());
    horn->value(false);
    horn->action.raise();
    EXPECT_EQ(horn->icon, audio_effects_icons_airhorn());
    EXPECT_EQ(window->Button_First11112()->icon, audio_effects_icons_anthem1());
    EXPECT_EQ(window->Button_First11112112()->icon, audio_effects_icons_hands());
}

// ---- Matches menu -------------------------------------------------------------------------------

TEST_F(MatchDetail, TheMenuListsThe31MatchesByCode) {
    open();
    // The menu is read directly from the button, without opening it.
    pf::Ref<pf::MenuItem> menu = window->Button_MatchesNumberMenu()->popupMenu;
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->Count(), 31);
    const std::pair<int, const char*> expected[] = {
        {0, "1: POL - GRE"}, {23, "24: SWE - FRA"}, {24, "25: 1A - 2B"}, {30, "31: W29 - W30"}};
    // Item texts have the form "number: team1 - team2" with a one-based number. Unplayed knockout
    // matches show their placeholder slot codes.
    for (const auto& [index, text] : expected)
        EXPECT_TRUE(menu->Item(index)->Text.equalsExact(text)) << menu->Item(index)->Text.str();
    // Each item's tag is an Int32 that holds the zero-based match index.
    for (int32_t i = 0; i < 31; ++i) {
        EXPECT_EQ(menu->Item(i)->Tag.type(), pf::Variant::Type::Int32);
        EXPECT_EQ(menu->Item(i)->Tag.IntegerValue(), i);
    }
}

TEST_F(MatchDetail, TheMenuShowsResolvedKnockoutTeams) {
    openFull();
    pf::Ref<pf::MenuItem> menu = window->Button_MatchesNumberMenu()->popupMenu;
    ASSERT_EQ(menu->Count(), 31);
    // With the full results, knockout placeholders are shown as the teams that were resolved.
    EXPECT_TRUE(menu->Item(24)->Text.equalsExact("25: RUS - POR"));
    EXPECT_TRUE(menu->Item(30)->Text.equalsExact("31: RUS - UKR"));
}

TEST_F(MatchDetail, MenuTextsKeepAnAmpersandOfTheData) {
    // The layer doubles it when it shows the menu.
    open(Results().slot("1A", "A&amp;B").xml());
    pf::Ref<pf::MenuItem> menu = window->Button_MatchesNumberMenu()->popupMenu;
    EXPECT_TRUE(menu->Item(24)->Text.equalsExact("25: A&B - 2B")) << menu->Item(24)->Text.str();
}

// A slot may hold megabytes of text, which the menu would measure whole each time it opens: an
// item shows the first 4,096 characters of each of its two teams, no fewer.
TEST_F(MatchDetail, MenuTextsKeepTheFirst4096CharactersOfASlot) {
    open(Results()
             .slot("1A", std::string(10000, 'W'))
             .slot("2B", std::string(4096, 'V'))
             .slot("1B", std::string(4096, 'X'))
             .slot("2A", std::string(10000, 'Y'))
             .slot("1C", std::string(4097, 'C'))
             .slot("2D", std::string(4097, 'D'))
             .xml());
    struct Case {
        int item;
        std::string text;
    };
    // The cases cover the boundaries: 10,000 characters are cut to 4,096, exactly 4,096 are kept
    // whole, and 4,097 lose one. Each side of an item is cut on its own.
    const Case cases[] = {
        {24, "25: " + std::string(4096, 'W') + " - " + std::string(4096, 'V')},
        {25, "26: " + std::string(4096, 'X') + " - " + std::string(4096, 'Y')},
        {26, "27: " + std::string(4096, 'C') + " - " + std::string(4096, 'D')},
    };
    pf::Ref<pf::MenuItem> menu = window->Button_MatchesNumberMenu()->popupMenu;
    for (const Case& c : cases) {
        const pf::String text = menu->Item(c.item)->Text;
        EXPECT_TRUE(text.equalsExact(c.text))
            << c.item << ": " << pf::Len(text) << " characters, " << text.str().substr(0, 10);
    }
}

TEST_F(MatchDetail, ChoosingAMenuItemShowsItsMatch) {
    open();
    auto button = window->Button_MatchesNumberMenu();
    // Choosing an item stores its index, sets the caption to the one-based number and redraws the
    // header.
    ASSERT_TRUE(button->selectMenuItemByIndex(11, true));
    EXPECT_EQ(app->pref_CurrentDetailMatchIndex, 11);
    EXPECT_TRUE(button->caption().equalsExact("12"));
    EXPECT_EQ(window->MatchDetailHeaderView()->matchNumber, 12);
    // A rebuild replaces the menu whole.
    window->buildMatchesMenu();
    // After a rebuild, the new menu is in place and holds all 31 matches.
    EXPECT_NE(button->popupMenu, nullptr);
    EXPECT_EQ(button->popupMenu->Count(), 31);
}

// ---- Panel switch
// ---------------------------------------------------------------------------------

TEST_F(MatchDetail, ThePanelIdIsStoredAsGivenAndPressesItsButton) {
    open();
    struct Case {
        const char* id;
        int pressed;  // 0..3, -1 none
    };
    // The id is stored exactly as given, case included, but the toolbar buttons compare it without
    // regard to case, so "Events" presses button 1. An unknown or empty id presses none.
    const Case cases[] = {{"scorers", 0},    {"Events", 1},   {"STATISTICS", 2},
                          {"formations", 3}, {"lineups", -1}, {"", -1}};
    for (const Case& c : cases) {
        window->switchDetailPanel(c.id);
        EXPECT_TRUE(app->pref_CurrentDetailPanelId.equalsExact(c.id)) << c.id;
        EXPECT_EQ(window->ToolbarButtonDetail_Scorers()->value(), c.pressed == 0) << c.id;
        EXPECT_EQ(window->ToolbarButtonDetail_Events()->value(), c.pressed == 1) << c.id;
        EXPECT_EQ(window->ToolbarButtonDetail_Statistics()->value(), c.pressed == 2) << c.id;
        EXPECT_EQ(window->ToolbarButtonDetail_Formations()->value(), c.pressed == 3) << c.id;
    }
}

TEST_F(MatchDetail, AnUnknownPanelKeepsTheRowsOnScreen) {
    open();
    window->showDetailOfMatch(0);
    window->switchDetailPanel("scorers");
    window->switchDetailPanel("lineups");
    // After an unknown id, the table still shows the scorers row built before it.
    auto shown = window->MatchDetailView()->getCellItem(0);
    EXPECT_TRUE(pf::tryCast<MatchDetailScorers>(shown));
}

TEST_F(MatchDetail, ThePanelButtonsSwitch) {
    open();
    window->ToolbarButtonDetail_Statistics_action(*window->ToolbarButtonDetail_Statistics());
    EXPECT_TRUE(app->pref_CurrentDetailPanelId.equalsExact("statistics"));
    EXPECT_TRUE(window->ToolbarButtonDetail_Statistics()->value());
    EXPECT_FALSE(window->ToolbarButtonDetail_Scorers()->value());
    window->ToolbarButtonDetail_Formations_action(*window->ToolbarButtonDetail_Formations());
    EXPECT_TRUE(app->pref_CurrentDetailPanelId.equalsExact("formations"));
    window->ToolbarButtonDetail_Events_action(*window->ToolbarButtonDetail_Events());
    EXPECT_TRUE(app->pref_CurrentDetailPanelId.equalsExact("events"));
    window->ToolbarButtonDetail_Scorers_action(*window->ToolbarButtonDetail_Scorers());
    EXPECT_TRUE(app->pref_CurrentDetailPanelId.equalsExact("scorers"));
}

TEST_F(MatchDetail, ShowingAMatchRedisplaysTheStoredPanelWithNewRows) {
    openFull();
    window->showDetailOfMatch(0);
    window->switchDetailPanel("events");
    const auto before = window->MatchDetailView()->getCellItem(0);
    window->showDetailOfMatch(0);
    const auto after = window->MatchDetailView()->getCellItem(0);
    ASSERT_TRUE(pf::tryCast<MatchDetailEvents>(after));
    // Showing the same match again builds new cell objects while the stored panel stays events.
    EXPECT_NE(before, after);
    EXPECT_TRUE(app->pref_CurrentDetailPanelId.equalsExact("events"));
}

// ---- Header
// -----------------------------------------------------------------------------------------

TEST_F(MatchDetail, TheHeaderOfAPlayedMatch) {
    openFull();
    window->showDetailOfMatch(30);
    const MatchDetailHeader& h = *window->MatchDetailHeaderView();
    EXPECT_EQ(h.matchNumber, 31);
    EXPECT_TRUE(h.team1.equalsExact("Russia"));
    EXPECT_TRUE(h.team2.equalsExact("Ukraine"));
    // The goals are followed by the shoot-out count in parentheses.
    EXPECT_TRUE(h.result1.equalsExact("1(5)"));
    EXPECT_TRUE(h.result2.equalsExact("1(4)"));
    EXPECT_TRUE(h.stage_or_date.equalsExact("F"));
    EXPECT_FALSE(h.date.isEmpty());
    EXPECT_FALSE(h.time.isEmpty());
    EXPECT_TRUE(h.city.equalsExact("Kyiv"));
    EXPECT_TRUE(h.stadium.equalsExact("Olympic Stadium"));
    // The stage colour comes from the match's stage key. Comparing it with a group stage's colour
    // shows that the two differ.
    EXPECT_EQ(h.stageColor, app->colorOfStage("R_1_F"));
    EXPECT_NE(h.stageColor, app->colorOfStage("G_A_1"));
    EXPECT_EQ(h.flag1_M, app->flagOfTeam("RUS", "M"));
    EXPECT_EQ(h.flag2_L, app->flagOfTeam("UKR", "L"));
    EXPECT_NE(h.flag1_S, unknown_flag_S());
}

TEST_F(MatchDetail, KickOffAtTheTournamentsOffsetOrInTheMachinesZone) {
    // The machine's offset is fixed at -4 hours before the app starts. The tournament time is
    // 18:00. Converted to the machine's zone it becomes 12:00, six hours earlier, so the
    // tournament's own offset in this data is +2.
    pf::Date::setZone([](int64_t) { return -4.0; });
    open();
    app->pref_ConvertMatchDateToLocalTimezone = false;
    window->showDetailOfMatch(0);
    EXPECT_TRUE(window->MatchDetailHeaderView()->time.equalsExact("18:00"))
        << window->MatchDetailHeaderView()->time.str();
    app->pref_ConvertMatchDateToLocalTimezone = true;
    window->showDetailOfMatch(0);
    EXPECT_TRUE(window->MatchDetailHeaderView()->time.equalsExact("12:00"))
        << window->MatchDetailHeaderView()->time.str();
    EXPECT_NE(window->MatchDetailHeaderView()->date.str().find("2012"), std::string::npos);
}

TEST_F(MatchDetail, AMatchWhoseTeamsAreStillPlaceholders) {
    open();
    // Index 24 is the first knockout match. In the default results its slots are unresolved, so
    // the header shows the slot codes, no scores, and the unknown flag in all three sizes.
    window->showDetailOfMatch(24);
    const MatchDetailHeader& h = *window->MatchDetailHeaderView();
    EXPECT_TRUE(h.team1.equalsExact("1A"));
    EXPECT_TRUE(h.team2.equalsExact("2B"));
    EXPECT_TRUE(h.result1.isEmpty());
    EXPECT_TRUE(h.result2.isEmpty());
    EXPECT_TRUE(h.stage_or_date.equalsExact("4"));
    // This guards against the equalities below passing on two null pictures.
    ASSERT_TRUE(unknown_flag_S());
    EXPECT_EQ(h.flag1_S, unknown_flag_S());
    EXPECT_EQ(h.flag1_M, unknown_flag_M());
    EXPECT_EQ(h.flag1_L, unknown_flag_L());
    EXPECT_EQ(h.flag2_S, unknown_flag_S());
    EXPECT_EQ(h.flag2_M, unknown_flag_M());
    EXPECT_EQ(h.flag2_L, unknown_flag_L());
    EXPECT_TRUE(
        window->Button_MatchesNumberMenu()->popupMenu->Item(24)->Text.equalsExact("25: 1A - 2B"));
    // No squad: the coaches are empty, the other panels tell that nothing is known.
    auto scorers = rowsOf<MatchDetailScorers>("scorers");
    ASSERT_EQ(scorers.size(), 1u);
    EXPECT_TRUE(scorers[0]->coach1.isEmpty());
    EXPECT_TRUE(scorers[0]->coach2.isEmpty());
    EXPECT_TRUE(scorers[0]->coachLabel.equalsExact("Coach"));
    EXPECT_TRUE(infoRowOnly("events"));
    EXPECT_TRUE(infoRowOnly("statistics"));
    EXPECT_TRUE(infoRowOnly("formations"));
}

// ---- Panels -------------------------------------------------------------------------------------

TEST_F(MatchDetail, DefaultResultsShowDataNotYetAvailable) {
    open();
    // The first, a middle and the last match are checked. Each shows empty results on the scorers
    // row and only the info row on the other panels.
    for (int32_t i : {0, 15, 30}) {
        window->showDetailOfMatch(i);
        auto scorers = rowsOf<MatchDetailScorers>("scorers");
        ASSERT_EQ(scorers.size(), 1u) << i;
        EXPECT_TRUE(scorers[0]->result1.isEmpty()) << i;
        EXPECT_TRUE(scorers[0]->result2.isEmpty()) << i;
        EXPECT_TRUE(infoRowOnly("events")) << i;
        EXPECT_TRUE(infoRowOnly("statistics")) << i;
        EXPECT_TRUE(infoRowOnly("formations")) << i;
    }
    window->showDetailOfMatch(0);
    auto scorers = rowsOf<MatchDetailScorers>("scorers");
    // Match 0's teams are known in the default results, so its coaches are filled even though it
    // has not been played.
    EXPECT_FALSE(scorers[0]->coach1.isEmpty());
    EXPECT_FALSE(scorers[0]->coach2.isEmpty());
}

TEST_F(MatchDetail, EventsAreNewestFirstWithoutTheFinalWhistle) {
    // There is no final whistle, so the rows are newest first. The 45'+2 end of the first half
    // comes first, and the kick-off at minute 0, which has no time text, comes last.
    openWithEvents({event("T1S", 0, 0), event("GS", 1, 12, 0, "9"), event("T1E", 0, 45, 2)});
    window->showDetailOfMatch(6);
    const auto texts = eventTexts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], "45'+2 First half end");
    EXPECT_EQ(texts[2], " Match kick off");
    EXPECT_EQ(texts[1].substr(0, 4), "12' ");
}

TEST_F(MatchDetail, EventsKeepTheirOrderWithTheFinalWhistleInAnyCase) {
    for (const char* end : {"TME", "tme"}) {
        // With a final whistle in either case the stored order is kept. The test reopens for the
        // second spelling, so the window is closed and `app` reset first.
        openWithEvents({event("T1S", 0, 0), event("GS", 1, 12, 0, "9"), event("T1E", 0, 45),
                        event(end, 0, 90, 4)});
        window->showDetailOfMatch(6);
        const auto texts = eventTexts();
        ASSERT_EQ(texts.size(), 4u) << end;
        EXPECT_EQ(texts[0], " Match kick off") << end;
        EXPECT_EQ(texts[2], "45' First half end") << end;
        closeWindow();
        app.reset();
    }
}

TEST_F(MatchDetail, ASingleEventIsOneRowAndAnEmptyListNone) {
    openWithEvents({event("T1E", 0, 45)});
    window->showDetailOfMatch(6);
    EXPECT_EQ(eventTexts(), (std::vector<std::string>{"45' First half end"}));
    closeWindow();
    app.reset();

    openWithEvents({});
    window->showDetailOfMatch(6);
    // An empty event list gives no rows at all, not the info row, while statistics falls back to
    // the info row.
    EXPECT_TRUE(rows("events").empty());
    // No events: no statistics.
    EXPECT_TRUE(infoRowOnly("statistics"));
}

TEST_F(MatchDetail, MinuteTexts) {
    struct Case {
        int minute;
        int extra;
        const char* text;
    };
    // Minute 0, and minutes above 120 such as 121 or 2,000, show no time. A negative minute is
    // kept. The extra minutes are added as "+n" only when a minute is shown.
    const Case cases[] = {{0, 0, ""},       {0, 3, ""},     {121, 0, ""},   {120, 3, "120'+3"},
                          {120, 0, "120'"}, {45, 0, "45'"}, {-2, 0, "-2'"}, {90, 4, "90'+4"},
                          {1, 0, "1'"},     {2000, 1, ""}};
    std::vector<Ev> events;
    // Stored order is shown: the list ends with the final whistle.
    for (const Case& c : cases)
        events.push_back(event("YC", 1, c.minute, c.extra, "9"));
    events.push_back(event("TME", 0, 0));
    openWithEvents(events);
    window->showDetailOfMatch(6);
    const auto shown = rowsOf<MatchDetailEvents>("events");
    // The final whistle adds one row at the end, which is not checked.
    ASSERT_EQ(shown.size(), std::size(cases) + 1);
    for (std::size_t k = 0; k < std::size(cases); ++k)
        EXPECT_TRUE(shown[k]->eventTime.equalsExact(cases[k].text))
            << cases[k].minute << " " << cases[k].extra << " " << shown[k]->eventTime.str();
}

TEST_F(MatchDetail, AnEventOfATeamShowsItsFlagAndPlayer) {
    openWithEvents({event("T1S", 0, 0), event("GS", 1, 10, 0, "1"), event("YC", 2, 20, 0, "1"),
                    event("RC", 3, 30, 0, "99"), event("XX", 0, 40), Ev{}, event("TME", 0, 90)});
    window->showDetailOfMatch(6);
    const std::string t1 = app->team1OfMatch(6, true).str();
    const std::string t2 = app->team2OfMatch(6, true).str();
    ASSERT_EQ(t1, "FRA");
    ASSERT_EQ(t2, "ENG");
    const auto shown = rowsOf<MatchDetailEvents>("events");
    ASSERT_EQ(shown.size(), 7u);
    // Team 0: no flag, the period's text.
    EXPECT_FALSE(shown[0]->eventTeamFlag_S);
    EXPECT_FALSE(shown[0]->eventTeamFlag_M);
    EXPECT_TRUE(shown[0]->eventSymbol_S);
    // Team 1 and 2, any other team is the second.
    EXPECT_EQ(shown[1]->eventTeamFlag_S, app->flagOfTeam("FRA", "S"));
    EXPECT_EQ(shown[1]->eventTeamFlag_M, app->flagOfTeam("FRA", "M"));
    EXPECT_TRUE(shown[1]->eventText.equalsExact(app->playerOfTeam("FRA", "1", true, true)));
    EXPECT_EQ(shown[1]->eventSymbol_M, app->symbolForEventType("GS", "M"));
    EXPECT_EQ(shown[2]->eventTeamFlag_S, app->flagOfTeam("ENG", "S"));
    EXPECT_EQ(shown[3]->eventTeamFlag_M, app->flagOfTeam("ENG", "M"));
    // Player 99 is not in the squad, so the row shows "?" with the key in parentheses.
    EXPECT_TRUE(shown[3]->eventText.equalsExact("? (99)"));
    // An unknown type: no symbol, the key as text.
    EXPECT_FALSE(shown[4]->eventSymbol_S);
    EXPECT_TRUE(shown[4]->eventText.equalsExact("kEventTxt_XX"));
    // Nothing given: no minute, no flag; the keys are not added to the results.
    EXPECT_TRUE(shown[5]->eventTime.isEmpty());
    EXPECT_FALSE(shown[5]->eventTeamFlag_S);
    // Showing the event with nothing set does not write a Minute key back into the stored results.
    EXPECT_FALSE(app->eventsOfMatch(6)->index(5)->Exists("Minute"));
}

TEST_F(MatchDetail, StatisticsLines) {
    // Team 1's GS and GA make one goal, and team 2's GP and PK make two. GP and PK both count as
    // penalty kicks, and only GP counts as scored, which gives "2 [1]".
    openWithEvents({event("T1S", 0, 0), event("GS", 1), event("GA", 1), event("GP", 2),
                    event("PK", 2), event("TME", 0)});
    window->showDetailOfMatch(6);
    const auto shown = rowsOf<MatchDetailStatistics>("statistics");
    ASSERT_EQ(shown.size(), 8u);
    std::vector<std::string> lines;
    for (const auto& row : shown)
        lines.push_back(row->statLabel.str() + " | " + row->statTeam1Value.str() + " | " +
                        row->statTeam2Value.str());
    EXPECT_EQ(lines[0], "Goals | 1 | 2");
    EXPECT_EQ(lines[1], "Penalty kicks [scored] | 0 [0] | 2 [1]");
    EXPECT_EQ(shown[0]->statSymbol_S, app->symbolForStatType("kStatGoals", "S"));
    EXPECT_EQ(shown[0]->statSymbol_M, app->symbolForStatType("kStatGoals", "M"));
}

TEST_F(MatchDetail, LineUpsSideBySide) {
    openFull();
    window->showDetailOfMatch(0);
    const auto shown = rowsOf<MatchDetailFormations>("formations");
    ASSERT_EQ(shown.size(), 11u);
    // The stored line-up order is kept (10 before 9), and both sides use the same keys here.
    const std::string ids[] = {"1", "2", "3", "4", "5", "6", "7", "8", "10", "9", "11"};
    for (std::size_t n = 0; n < 11; ++n) {
        EXPECT_TRUE(shown[n]->team1PlayerId.equalsExact(ids[n])) << n;
        EXPECT_TRUE(shown[n]->team2PlayerId.equalsExact(ids[n])) << n;
    }
    // The name holds a non-ASCII letter and is compared exactly.
    EXPECT_TRUE(shown[0]->team1PlayerName.equalsExact("Krzysztof WRÓBLEWSKI"))
        << shown[0]->team1PlayerName.str();
    EXPECT_EQ(shown[0]->team1PlayerRoleSymbol_S, app->symbolForPlayerType("GK", "S"));
    EXPECT_EQ(shown[0]->team1PlayerRoleSymbol_M, app->symbolForPlayerType("GK", "M"));
    EXPECT_EQ(shown[1]->team2PlayerRoleSymbol_S, app->symbolForPlayerType("DF", "S"));
    EXPECT_TRUE(shown[0]->team1PlayerRoleSymbol_S);
}

TEST_F(MatchDetail, AFullMatchFillsEveryPanel) {
    openFull();
    window->showDetailOfMatch(30);
    auto scorers = rowsOf<MatchDetailScorers>("scorers");
    ASSERT_EQ(scorers.size(), 1u);
    EXPECT_FALSE(scorers[0]->result1.isEmpty());
    EXPECT_FALSE(scorers[0]->coach1.isEmpty());
    EXPECT_GT(rowsOf<MatchDetailEvents>("events").size(), 4u);
    EXPECT_GT(rowsOf<MatchDetailStatistics>("statistics").size(), 0u);
    EXPECT_EQ(rowsOf<MatchDetailFormations>("formations").size(), 11u);
}

// ---- Table --------------------------------------------------------------------------------------

TEST_F(MatchDetail, RowHeightFollowsThePanelAndTheWidth) {
    open();
    auto table = window->MatchDetailView();
    struct Case {
        const char* panel;
        int width;
        int height;
        int rowHeight;
    };
    // On the events panel the row height steps from 24 to 36 at width 680. The scorers panel uses
    // one row of 279 at height 279, 320 at height 400 and 100 at height 100. The panel id is
    // matched without regard to case ("Scorers").
    const Case cases[] = {{"events", 624, 279, 24},   {"events", 679, 279, 24},
                          {"events", 680, 279, 36},   {"formations", 900, 300, 36},
                          {"scorers", 624, 279, 279}, {"Scorers", 624, 400, 320},
                          {"scorers", 900, 100, 100}};
    for (const Case& c : cases) {
        app->pref_CurrentDetailPanelId = c.panel;
        table->setWidth(c.width);
        table->setHeight(c.height);
        RecordingGraphics g(c.width, c.height);
        // Calling the paint hook directly makes the table work out its row height for the current
        // panel and size.
        window->MatchDetailView_willPaint(*table, g.g(), nullptr);
        EXPECT_EQ(table->defaultRowCellHeight, c.rowHeight) << c.panel << " " << c.width;
    }
}

// The final with four goals a side after extra time and a ten-round shoot-out: fourteen scorer
// lines a side.
TEST_F(MatchDetail, ALongScorersListScrollsAndEndsAboveTheCoaches) {
    open(apptest::readFile(std::string(SV_WINDOW_FIXTURES_DIR) + "/LongFinalResults.xml"));
    window->showDetailOfMatch(30);
    window->switchDetailPanel("scorers");
    auto table = window->MatchDetailView();
    auto bar = window->ScrollBarMatchDetail();
    const auto rows = rowsOf<MatchDetailScorers>("scorers");
    ASSERT_EQ(rows.size(), 1u);
    // Each side's result text holds 14 lines, and the last line of team 1 is searched for by its
    // exact text.
    ASSERT_EQ(MatchDetailScorers::lineCount(rows[0]->result1), 14);
    ASSERT_EQ(MatchDetailScorers::lineCount(rows[0]->result2), 14);
    const std::string last1 = pf::Split(rows[0]->result1, pf::EndOfLine())[13].str();
    const std::string coach = rows[0]->coachLabel.str();
    ASSERT_EQ(last1.substr(last1.size() - 2), " o");

    struct Case {
        int w, h;
        bool scrolls;
        bool lastLineHidden;
    };
    // The table at the smallest window, a short wide one, and one with room for all.
    for (const Case& c : {Case{624, 279, true, true}, Case{1000, 380, true, false},
                          Case{1000, 700, false, false}}) {
        const std::pair size{c.w, c.h};
        table->setWidth(size.first);
        table->setHeight(size.second);
        RecordingGraphics top(size.first, size.second);
        table->drawIntoGraphicsRect(&top.g(), pf::make<QRV_UI_Rect>(0, 0, size.first, size.second));
        ASSERT_EQ(bar->Enabled(), c.scrolls) << size.first;
        ASSERT_EQ(bar->Maximum() > 0, c.scrolls) << size.first;
        ASSERT_EQ(stringsOf(top, last1).size(), 2u);
        EXPECT_EQ(stringsOf(top, last1)[1].y > size.second, c.lastLineHidden) << size.first;

        // The view is scrolled to the end and repainted to check where the last line and the coach
        // caption land.
        bar->setValue(bar->Maximum());
        RecordingGraphics end(size.first, size.second);
        table->drawIntoGraphicsRect(&end.g(), pf::make<QRV_UI_Rect>(0, 0, size.first, size.second));
        pf::Graphics& g = end.g();
        const auto line = stringsOf(end, last1);
        const auto caption = stringsOf(end, coach);
        ASSERT_EQ(line.size(), 2u);
        ASSERT_EQ(caption.size(), 2u);
        // Text is drawn at its baseline: the last line's shadow ends inside the table and above
        // the caption's top.
        g.setTextSize(18);
        g.setBold(false);
        // The bottom of the shadow is its baseline plus the descent (text height minus ascent) at
        // the 18-point regular style used for the lines.
        const int lineBottom = line[0].y + (g.TextHeight() - g.TextAscent());
        g.setTextSize(14);
        g.setBold(true);
        // The caption's top is its baseline minus the ascent at the 14-point bold style used for
        // the caption.
        const int captionTop = caption[1].y - g.TextAscent();
        EXPECT_LE(lineBottom, size.second) << size.first;
        EXPECT_LT(lineBottom, captionTop) << size.first;
        // Team 2's lines are one block, one text height apart.
        g.setTextSize(18);
        g.setBold(false);
        const auto block = stringsOf(end, rows[0]->result2.str());
        ASSERT_EQ(block.size(), 2u);
        // Team 2's 14 lines are one string, so its last line's baseline lies 13 text heights below
        // the first.
        EXPECT_LT(block[0].y + 13 * g.TextHeight() + (g.TextHeight() - g.TextAscent()), captionTop)
            << size.first;
        // The scroll position is reset so the next size starts painting from the top.
        bar->setValue(0);
    }
}

// ---- A match with very many events -------------------------------------------------------------

// The detail table painted at the smallest window's size, as the window paints it.
std::unique_ptr<RecordingGraphics> paintTable(QRV_UI_ScrollViewMultiPanelTable& table) {
    // The table is sized and painted at 624 x 279. The caller owns the returned recording.
    table.setWidth(624);
    table.setHeight(279);
    auto rec = std::make_unique<RecordingGraphics>(624, 279);
    table.drawIntoGraphicsRect(&rec->g(), pf::make<QRV_UI_Rect>(0, 0, 624, 279));
    return rec;
}

TEST_F(MatchDetail, AVeryLongEventsListMakesOnlyTheRowsInViewYetReachesEveryEvent) {
    // The kick-off, 4,998 yellow cards and the final whistle: shown in stored order.
    std::vector<Ev> events{event("T1S", 0, 0)};
    // The cards alternate between the two teams, with minutes 1 to 90.
    for (int k = 1; k < 4999; ++k)
        events.push_back(event("YC", 1 + k % 2, 1 + k % 90, 0, "9"));
    events.push_back(event("TME", 0, 90, 4));
    openWithEvents(events);
    window->showDetailOfMatch(6);
    window->switchDetailPanel("events");
    auto table = window->MatchDetailView();
    auto bar = window->ScrollBarMatchDetail();
    auto top = paintTable(*table);
    // Only the rows in view exist, fewer than 300 of the 5,000, at either end of the list.
    EXPECT_LT(table->getCellItemCount(), 300);
    // 5,000 rows of 24 pixels give 120,000 pixels, minus the table's 279 visible pixels.
    EXPECT_EQ(bar->Maximum(), 5000 * 24 - 279);
    EXPECT_EQ(stringsOf(*top, "Match kick off").size(), 2u);

    bar->setValue(bar->Maximum());
    auto end = paintTable(*table);
    EXPECT_LT(table->getCellItemCount(), 300);
    const auto whistle = stringsOf(*end, "Match end");
    ASSERT_EQ(whistle.size(), 2u);
    // Scrolled to the end, the final whistle's text lies within the last row, with its baseline
    // between 255 and 279.
    EXPECT_GT(whistle[1].y, 279 - 24);
    EXPECT_LT(whistle[1].y, 279);
    EXPECT_EQ(stringsOf(*end, "90'+4").size(), 2u);
    EXPECT_TRUE(stringsOf(*end, "Match kick off").empty());
}

TEST_F(MatchDetail, AVeryLongScorersListFillsAndDrawsOnlyWhatIsInView) {
    // 2,000 goals of the first team: a row about 49,000 pixels high.
    std::vector<Ev> events{event("T1S", 0, 0)};
    for (int k = 0; k < 2000; ++k)
        events.push_back(event("GS", 1, 10, 0, "9"));
    openWithEvents(events);
    window->showDetailOfMatch(6);
    window->switchDetailPanel("scorers");
    auto table = window->MatchDetailView();
    auto bar = window->ScrollBarMatchDetail();
    paintTable(*table);
    // 2,000 lines of more than 20 pixels each make the single row taller than 40,000 pixels.
    ASSERT_GT(bar->Maximum(), 2000 * 20);
    // The top and the middle of the row are painted, and only the part near the view is drawn each
    // time.
    for (int position : {0, bar->Maximum() / 2}) {
        bar->setValue(position);
        auto rec = paintTable(*table);
        // The tallest picture is the table's background, scaled to cover it (624 x 390); the
        // row's own background fill, once as large as the row, stays within the table too.
        for (const auto& c : rec->calls("DrawPicture"))
            EXPECT_LE(c.height, 390) << position;
        for (const auto& c : rec->calls("FillRectTranslucent"))
            EXPECT_LE(c.height, 390) << position;
        // The lines within a table's height of it, each with its shadow: not 2,000.
        const auto lines = stringsOf(*rec, "FERRANDON 10'");
        EXPECT_GT(lines.size(), 20u) << position;
        EXPECT_LT(lines.size(), 200u) << position;
        for (const auto& line : lines) {
            EXPECT_GT(line.y, -300) << position;
            EXPECT_LT(line.y, 600) << position;
        }
    }
}

// ---- Very long line-ups -------------------------------------------------------------------------

// Counts the line-up entries the application answered.
class LineUpCountingApp : public App {
public:
    // Both ways of reading line-ups are counted, so the test can tell how many entries the table
    // asked for.
    LineUps formationsOfMatch(int32_t matchIndex) override {
        return counted(App::formationsOfMatch(matchIndex));
    }
    LineUps formationRangeOfMatch(int32_t matchIndex, int32_t first, int32_t count) override {
        return counted(App::formationRangeOfMatch(matchIndex, first, count));
    }
    int64_t entries = 0;

private:
    LineUps counted(LineUps lineUps) {
        // Only sides 0 and 1 are summed. A missing or null list adds nothing.
        for (int32_t side = 0; side < 2; ++side)
            if (const auto* list = lineUps.find(side); list && *list) entries += (*list)->Count();
        return lineUps;
    }
};

TEST_F(MatchDetail, AVeryLongLineUpMakesOnlyTheRowsAndEntriesInViewYetReachesTheLast) {
    // 5,000 positions a side: the first team's keys 1 to 23 in turn, the second's 23 down to 1,
    // then 99 and 98 in the last position.
    std::string first, second;
    // 4,999 keys plus the last one make 5,000 positions on each side.
    for (int k = 0; k < 4999; ++k) {
        first += std::to_string(1 + k % 23) + ",";
        second += std::to_string(23 - k % 23) + ",";
    }
    qtest::Match match = qtest::played({});
    match.formations = {{"0", first + "99"}, {"1", second + "98"}};
    auto counting = std::make_unique<LineUpCountingApp>();
    // Moving the unique_ptr leaves the object where it is, so this reference still points at the
    // app after `app` takes ownership.
    const LineUpCountingApp& asked = *counting;
    app = std::move(counting);
    open(Results().match(6, match).xml());
    window->showDetailOfMatch(6);
    window->switchDetailPanel("formations");
    auto table = window->MatchDetailView();
    auto bar = window->ScrollBarMatchDetail();
    auto top = paintTable(*table);
    EXPECT_LT(table->getCellItemCount(), 300);
    // As with the events, 5,000 rows of 24 pixels, minus the 279 visible.
    EXPECT_EQ(bar->Maximum(), 5000 * 24 - 279);
    auto firstRow = pf::tryCast<MatchDetailFormations>(table->getCellItem(0));
    ASSERT_TRUE(firstRow);
    EXPECT_TRUE(firstRow->team1PlayerId.equalsExact("1"));
    EXPECT_TRUE(firstRow->team2PlayerId.equalsExact("23"));
    EXPECT_TRUE(firstRow->team1PlayerName.equalsExact(
        app->playerOfTeam(app->team1OfMatch(6, true), "1", false, true)));
    // The last keys are not drawn while the view is at the top.
    EXPECT_TRUE(stringsOf(*top, "99").empty());

    bar->setValue(bar->Maximum());
    auto end = paintTable(*table);
    EXPECT_LT(table->getCellItemCount(), 300);
    // At the end both sides' last keys are drawn within the last row.
    for (const char* last : {"99", "98"}) {
        const auto drawn = stringsOf(*end, last);
        ASSERT_EQ(drawn.size(), 2u) << last;
        EXPECT_GT(drawn[1].y, 279 - 24) << last;
        EXPECT_LT(drawn[1].y, 279) << last;
    }
    // Both sides of the rows made, not the 10,000 entries of the line-ups.
    EXPECT_LT(asked.entries, 2000);
}

TEST_F(MatchDetail, AVeryLongLineUpEntryOrPlayerKeyIsDrawnWithItsFirst4096CharactersOnly) {
    // A first position of 100,000 characters in team 1's line-up, and a card of a player whose
    // key is as long.
    qtest::Match match = qtest::played(
        {event("T1S", 0, 0), event("YC", 1, 12, 0, std::string(100000, '8').c_str())});
    match.formations = {{"0", std::string(100000, '7') + ",1"}, {"1", "2,3"}};
    open(Results().match(6, match).xml());
    window->showDetailOfMatch(6);
    auto table = window->MatchDetailView();
    for (const char* panel : {"formations", "events"}) {
        window->switchDetailPanel(panel);
        const auto rec = paintTable(*table);
        // No drawn text is longer than 4,096 bytes on either panel.
        for (const auto& c : rec->calls("DrawString"))
            EXPECT_LE(c.text.byteSize(), 4096u) << panel;
    }
    window->switchDetailPanel("formations");
    EXPECT_EQ(stringsOf(*paintTable(*table), std::string(4096, '7')).size(), 2u);
    window->switchDetailPanel("events");
    // The whole drawn text is cut, not the key alone: "? (" plus 4,093 digits makes 4,096
    // characters.
    EXPECT_EQ(stringsOf(*paintTable(*table), "? (" + std::string(4093, '8')).size(), 2u);
}

TEST_F(MatchDetail, TheTableIsSetUpWhenItOpens) {
    open();
    auto table = window->MatchDetailView();
    // The table scrolls with the page's own scroll bar and draws the desktop background with these
    // alignment and scale settings.
    EXPECT_EQ(table->vScrollBar, window->ScrollBarMatchDetail());
    EXPECT_EQ(table->backgroundImage, Default_desktop_off());
    EXPECT_EQ(table->backgroundImageAlignH, 0);
    EXPECT_EQ(table->backgroundImageAlignV, 2);
    EXPECT_EQ(table->backgroundImageScaleMode, 7);
}

}  // namespace
