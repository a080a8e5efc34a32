/*
 * Checks that the window's texts fit their controls and its cells at the smallest window size, in
 * each language listed in kLanguages. The fixture writes a prefs file naming the language, starts
 * the app, sets the window to 608 x 560 and shows every page so that each toolbar lays out its
 * items. The tests then pass control names and texts to TextFit::measureAs or TextFit::check,
 * which return overflows, or they measure cell texts against the layouts the cell classes compute.
 * One test confirms that the checker reports width, height and word overflows with exact room
 * values. The parameterised tests gather every failure of a language into one report, so a single
 * run lists them all.
 */
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "main_window/Window7.h"
#include "platform/gui/Graphics.h"
#include "platform/gui/Picture.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/GuiProbe.h"
#include "tests/tournament_views/CellTestSupport.h"
#include "tools/sv_window_shots/TextFit.h"
#include "tournament_views/CellPaint.h"
#include "tournament_views/GroupsSectionHeaderCell.h"
#include "tournament_views/MatchDetailEvents.h"
#include "tournament_views/MatchDetailStatistics.h"
#include "tournament_views/Stage2Cell.h"
#include "tournament_views/Stage2View.h"

namespace {

// The texts the refresh routine gives the controls: control, key, and ":" where the label adds it.
struct Placed {
    // The control's name, as TextFit::measureAs looks it up.
    const char* control;
    // Key handed to app->getLocalizedString.
    const char* key;
    // Appended after the localized text; "" appends nothing.
    const char* suffix;
};
// clang-format off
const Placed kPlaced[] = {
    {"Option_UpdateOnStartLabel", "kOptionsViewUpdateOnStartLabel", ":"},
    {"Option_UpdateOnStartDescriptionLabel", "kOptionsViewUpdateOnStartText", ""},
    {"Option_RestoreLastScreenLabel", "kOptionsViewRestoreLastTabLabel", ":"},
    {"Option_RestoreLastScreenDescriptionLabel", "kOptionsViewRestoreLastTabText", ""},
    {"Option_TimezoneConversionLabel", "kOptionsViewTimezoneConversionLabel", ":"},
    {"Option_TimezoneConversionDescriptionLabel", "kOptionsViewTimezoneConversionText", ""},
    {"Option_ResetAllDataButton", "kOptionsViewResetDataLabel", ""},
    {"Option_ProxyPasswordNote", "kOptionsViewProxyPasswordNotKept", ""},
    {"Option_ProxyPasswordNote", "kOptionsViewProxyPasswordStoreLate", ""},
    {"Option_ProxyPasswordNote", "kOptionsViewProxyPasswordMayNotBeLast", ""},
    {"ToolbarButton_MatchDetail", "kMatchDetailsViewTitle", ""},
    {"ToolbarButton_Matches", "kMatchesViewTitle", ""},
    {"ToolbarButton_Groups", "kGroupsViewTitle", ""},
    {"ToolbarButton_Stage2", "kStage2ViewTitle", ""},
    {"ToolbarButton_Options", "kOptionsViewTitle", ""},
    {"ButtonByDate", "kMatchesbyDate", ""},
    {"ButtonByStage", "kMatchesbyStage", ""},
    {"ToolbarButtonDetail_Scorers", "kScorersPaneTitle", ""},
    {"ToolbarButtonDetail_Events", "kEventsPaneTitle", ""},
    {"ToolbarButtonDetail_Statistics", "kStatsPaneTitle", ""},
    {"ToolbarButtonDetail_Formations", "kFormationsPaneTitle", ""},
};
// clang-format on

const char* const kLanguages[] = {"EN", "CZ", "DA", "DE", "ES",  "FR",  "HR", "IT",  "NL",
                                  "NO", "PL", "PT", "RO", "SVK", "DL",  "SV", "TR",  "VT",
                                  "EL", "BG", "RU", "UK", "KA",  "HEB", "AR", "CHS", "CHT"};

// The window started in a language at its smallest size.
class SmallestWindow : public AppTest {
protected:
    // The prefs file must exist before start() so that the app starts in the chosen language;
    // create_directories makes the data folder first.
    void open(const char* language) {
        std::filesystem::create_directories(dataDir());
        apptest::writeFile(
            file("prefs.xml"),
            apptest::prefsFile(std::string("<key>CurrentLanguageID</key>\n<string>") + language +
                               "</string>\n"));
        // Starts the app, which reads the prefs just written.
        start();
        // Keeps the main window so each test can reach its controls.
        window = Window7();
        // Each page shown, so that every toolbar lays out its items.
        window->setBounds(window->Left(), window->Top(), 608, 560);
        // switchPanel takes these page names; every page is shown once so that its toolbar items
        // are laid out before anything is measured.
        for (const char* page : {"matchdetail", "calendar", "groups", "stage2", "options"}) {
            window->switchPanel(page);
            // Events are processed after each switch so that the page's layout has run before the
            // next page or the measuring.
            for (int i = 0; i < 4; ++i)
                pf::testsupport::GuiProbe::processEvents();
        }
    }
    // The window opened by open(); measureAs and check take it by reference.
    pf::Ref<class Window7> window;
};

// A control, a text to try on it, and the overflow the checker should report.
struct Probe {
    const char* control;
    const char* text;
    // "" when it fits.
    const char* what;
    // The expected room in pixels; the reported need must exceed it. It is 0 when the text fits.
    int room;
};
// clang-format off
const Probe kProbes[] = {
    {"ToolbarButton_Options", "Options", "", 0},
    // Width less the skin's caps of 5.
    {"ToolbarButton_Options", "Indstillinger Indstillinger", "width", 57},
    // Width less the tab skin's caps of 11.
    {"ToolbarButtonDetail_Events", "Opstellingen en wissels", "width", 68},
    // The indicator's place (12) kept free on both sides, wider than the caps of 7.
    {"Option_LanguageMenu", "Português - Portuguese/Brazilian (Portugal)", "width", 207},
    {"ButtonByDate", "by Date", "", 0},
    // A single-line label.
    {"StaticText2", "Benutzername:", "width", 70},
    // A wrapped label: too many lines, or a word wider than the label.
    {"Option_UpdateOnStartDescriptionLabel",
     "Update the results automatically when the app starts, and again whenever the window comes "
     "back to the front after a while", "height", 26},
    {"Option_UpdateOnStartDescriptionLabel",
     "Aktualisierungseinstellungsbeschreibungstextabschnitt", "word", 265},
    {"Option_UpdateOnStartDescriptionLabel", "Update on start", "", 0},
};
// clang-format on

TEST_F(SmallestWindow, TheCheckerReportsATextWiderOrTallerThanItsRoom) {
    // English, so that the final caption check can expect "Options".
    open("EN");
    for (const Probe& p : kProbes) {
        // The control's own caption is replaced only while measuring; the last check proves it
        // comes back.
        const std::vector<TextFit::Overflow> o = TextFit::measureAs(*window, p.control, p.text);
        // An empty `what` means the text fits, so no overflow may come back.
        if (std::string(p.what).empty()) {
            EXPECT_TRUE(o.empty()) << p.control << " " << p.text << "\n" << TextFit::report(o);
            continue;
        }
        // ASSERT rather than EXPECT, because o[0] is read next.
        ASSERT_EQ(o.size(), 1u) << p.control << " " << p.text << "\n" << TextFit::report(o);
        EXPECT_EQ(o[0].control, p.control);
        EXPECT_EQ(o[0].text, p.text);
        EXPECT_EQ(o[0].what, p.what);
        EXPECT_EQ(o[0].room, p.room);
        // An overflow always needs more than its room, e.g. more than 57 for the wide Options
        // caption.
        EXPECT_GT(o[0].need, p.room);
    }
    // The button shows its own caption again after the measuring.
    EXPECT_TRUE(window->ToolbarButton_Options()->caption().equalsExact("Options"));
}

// Parameterised by a language code; SetUp opens the window in that language.
class TextFitting : public SmallestWindow, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        // The base set-up runs first, because open() uses its data folder and start().
        SmallestWindow::SetUp();
        open(GetParam());
    }
};

TEST_P(TextFitting, EveryTextFitsItsControlAtTheSmallestSize) {
    // Guards against measuring the wrong language if the prefs file was not taken up.
    ASSERT_TRUE(app->pref_CurrentLanguageID.equalsExact(GetParam()));
    // Measures the texts the controls show right now.
    std::vector<TextFit::Overflow> overflows = TextFit::check(*window);
    // The texts as the refresh routine places them, whatever the controls show now.
    auto add = [&](const char* control, const pf::String& text) {
        // Overflows of a placed text are added to those from check().
        for (TextFit::Overflow& o : TextFit::measureAs(*window, control, text))
            overflows.push_back(std::move(o));
    };
    // Each placed text is the localized string plus its suffix, e.g.
    // kOptionsViewUpdateOnStartLabel followed by ":". Option_ProxyPasswordNote is tried with each
    // of its three texts.
    for (const Placed& p : kPlaced)
        add(p.control, app->getLocalizedString(p.key) + pf::String(p.suffix));
    // The language label gets ":" added, the way its placed texts do.
    add("Option_LanguageLabel", app->currentLanguageLabel + pf::String(":"));
    add("Option_LanguageCreditsLabel", app->currentLanguageCredits);
    // The language button shows the menu item of the current language.
    if (const pf::Ref<pf::MenuItem> menu = window->Option_LanguageMenu()->popupMenu) {
        for (int i = 0; i < menu->Count(); ++i) {
            const pf::Ref<pf::MenuItem> item = menu->Item(i);
            // Only the item tagged with the current language code is measured, since that is the
            // one the button shows.
            if (item && item->Tag.StringValue().equalsExact(GetParam()))
                add("Option_LanguageMenu", item->Text);
        }
    }
    // The same text on the same control counts once.
    std::set<std::pair<std::string, std::string>> seen;
    std::vector<TextFit::Overflow> unique;
    for (TextFit::Overflow& o : overflows) {
        // insert's second is true only for a pair not seen before.
        if (seen.insert({o.control + " " + o.what, o.text}).second) unique.push_back(std::move(o));
    }
    EXPECT_TRUE(unique.empty()) << GetParam() << ":\n" << TextFit::report(unique);
}

// The detail panels and the group tables at the smallest window: both tables are 592 wide.
constexpr int kTableWidth = 592;
// Height of one detail row, used for the measuring picture and the row rectangle.
constexpr int kDetailRowHeight = 48;
// Height of the group section header used for its layout.
constexpr int kGroupHeaderHeight = 24;

// Keys of the event texts measured in the events panel's text column.
const char* const kEventKeys[] = {"kEventTxt_T1S",  "kEventTxt_T1E",  "kEventTxt_T2S",
                                  "kEventTxt_T2E",  "kEventTxt_TE1S", "kEventTxt_TE1E",
                                  "kEventTxt_TE2S", "kEventTxt_TE2E", "kEventTxt_TEPS",
                                  "kEventTxt_TEPE", "kEventTxt_TME"};
// Keys of the statistics labels measured in the statistics panel's label column.
const char* const kStatKeys[] = {"kStatGoals",          "kStatPenalty",       "kStatPenaltyStage",
                                 "kStatAutoGoals",      "kStatShots",         "kStatCornersKiks",
                                 "kStatFreeKiks",       "kStatChanges",       "kStatOffSides",
                                 "kStatFoulsCommitted", "kStatFoulsSuffered", "kStatYellows",
                                 "kStatYellowsReds",    "kStatReds",          "kStatPossession"};
// Keys of the group header's seven column titles.
const char* const kGroupTitleKeys[] = {"kGroupsViewMP", "kGroupsViewMW", "kGroupsViewMD",
                                       "kGroupsViewML", "kGroupsViewGF", "kGroupsViewGA",
                                       "kGroupsViewPT"};

TEST_P(TextFitting, EveryCellTextFitsItsRoomAtTheSmallestSize) {
    ASSERT_TRUE(app->pref_CurrentLanguageID.equalsExact(GetParam()));
    // The picture only provides a graphics context to measure with.
    const pf::Ref<pf::Picture> picture = pf::Picture::create(kTableWidth, kDetailRowHeight);
    pf::Graphics& g = *picture->Graphics();
    std::string report;
    // Adds a line when a text is wider than its room. need is rounded up and room truncated, e.g.
    // need 101.2 and room 100.7 report "101 > 100".
    auto over = [&](const char* key, const pf::String& text, double need, double room) {
        if (need > room)
            report += std::string(key) + " " + std::to_string(static_cast<int>(std::ceil(need))) +
                      " > " + std::to_string(static_cast<int>(room)) + ": " + text.str() + "\n";
    };
    // One detail row at the table width, handed to both layouts.
    const auto row = pf::make<QRV_UI_Rect>(0, 0, kTableWidth, kDetailRowHeight);

    const auto events = pf::make<MatchDetailEvents>();
    const MatchDetailEvents::Layout e = events->layout(kTableWidth, row);
    // The context takes the layout's text size before any width is measured.
    CellPaint::style(g, pf::Color(0xFFFFFF), e.textSize, false);
    for (const char* key : kEventKeys) {
        const pf::String text = app->getLocalizedString(key);
        // The room runs from the text's start to the right edge of its column.
        over(key, text, g.StringWidth(text), e.textColumn->x_max() - e.text.x);
    }

    const auto statistics = pf::make<MatchDetailStatistics>();
    const MatchDetailStatistics::Layout s = statistics->layout(kTableWidth, row);
    CellPaint::style(g, pf::Color(0xFFFFFF), s.textSize, false);
    for (const char* key : kStatKeys) {
        const pf::String text = app->getLocalizedString(key);
        // Same measure for the statistics: from the label's x to the right edge of the label
        // column.
        over(key, text, g.StringWidth(text), s.labelColumn->x_max() - s.label.x);
    }

    // A group title too wide is drawn smaller; one too wide at the smallest size would be cut.
    const GroupsSectionHeaderCell::Layout h = GroupsSectionHeaderCell::layout(
        kTableWidth, pf::make<QRV_UI_Rect>(0, 0, kTableWidth, kGroupHeaderHeight));
    for (const char* key : kGroupTitleKeys) {
        const pf::String text = app->getLocalizedString(key);
        // Styled again for each title, because CellPaint::fit lowers the context's text size while
        // fitting and the next title would otherwise start smaller.
        CellPaint::style(g, pf::Color(0xFFFFFF), h.titleSize, false);
        // fit returns the text unchanged when some size at or above its minimum fits; any other
        // result means the title was cut.
        if (!CellPaint::fit(g, text, h.titleRoom).equalsExact(text))
            report += std::string(key) + " cut at " + std::to_string(h.titleRoom) + ": " +
                      text.str() + "\n";
    }
    EXPECT_TRUE(report.empty()) << GetParam() << ":\n" << report;
}

// The bracket's boxes as the window lays them out, beside score boxes widened for a shoot-out:
// each box's header, and every team's name of the language in each box, drawn whole (a name on
// one or two lines, or the team's code) at 9 or more.
TEST_P(TextFitting, EveryBracketTextIsDrawnWholeAtTheSmallestSize) {
    ASSERT_TRUE(app->pref_CurrentLanguageID.equalsExact(GetParam()));
    // Pairs of team code and the team's name in the current language.
    std::vector<std::pair<pf::String, pf::String>> teams;
    // The teams are read through a cursor, so it is moved to the first entry before the walk.
    app->teams->MoveFirst();
    for (int32_t i = 0; i < app->teams->count(); ++i) {
        const pf::String code = app->teams->CurrentKey();
        teams.emplace_back(code, app->teams->textIfAny(code));
        app->teams->MoveNext();
    }
    // The bracket checks assume exactly 16 teams.
    ASSERT_EQ(teams.size(), 16u);
    const pf::Ref<Stage2View> view = window->Stage2();
    // Seven bracket boxes are expected as subviews; each must be a Stage2Cell.
    ASSERT_EQ(view->getSubViewCount(), 7);
    std::string report;
    for (int32_t k = 0; k < view->getSubViewCount(); ++k) {
        const pf::Ref<Stage2Cell> box = pf::tryCast<Stage2Cell>(view->getSubViewAtIndex(k));
        ASSERT_TRUE(box);
        // Box size at the smallest window; a different size would make the drawn texts meaningless
        // here.
        ASSERT_EQ(box->Width(), 163);
        ASSERT_EQ(box->Height(), 83);
        const celltest::BoxSize size{box->Width(), box->Height(), static_cast<double>(box->Width()),
                                     static_cast<double>(box->Height())};
        // Shoot-out results widen the score boxes, leaving the least room for the team names.
        box->result1 = "1(4)";
        box->result2 = "1(5)";
        // Draws the box and collects the texts it drew, grouped by header and team slots.
        const celltest::BoxTexts header = celltest::drawnTexts(*box, size);
        const std::string headerText = (box->date + " :: " + box->city).str();
        // The header must be drawn as exactly one piece carrying the whole "date :: city" text.
        if (header.header.size() != 1 || header.header[0].text != headerText)
            report += "header " + std::to_string(k) + " cut: " + headerText + "\n";
        // misplaced reports header texts that fall outside the band.
        report += celltest::misplaced(header.header, header.band, header.band.x + header.band.w);
        // Each team in turn goes into the first slot with its code, so every name is tried in
        // every box.
        for (const auto& [code, name] : teams) {
            box->team1 = name;
            box->code1 = code;
            const celltest::BoxTexts t = celltest::drawnTexts(*box, size);
            const std::string shown = celltest::joinedWithoutSpaces(t.team1);
            // Spaces are dropped on both sides so that a name split over two lines still matches;
            // showing the team's code also passes.
            if (shown != celltest::withoutSpaces(name.str()) && shown != code.str())
                report +=
                    "box " + std::to_string(k) + " shows " + shown + " for " + name.str() + "\n";
            // The name's pieces must lie within the first half and left of the score boxes.
            report += celltest::misplaced(t.team1, t.half1, t.boxesLeft);
        }
    }
    EXPECT_TRUE(report.empty()) << GetParam() << ":\n" << report;
}

// One instance per language code, and the code names the instance, e.g. .../CHS.
INSTANTIATE_TEST_SUITE_P(AllLanguages, TextFitting, ::testing::ValuesIn(kLanguages),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
