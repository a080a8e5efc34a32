// Draws every cell at each of its size classes with the shipped pictures and real texts in
// English, Arabic and Chinese, into PNG files for looking at.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "assets/PictureAccessors.h"
#include "assets/PictureLoader.h"
#include "platform/core/Color.h"
#include "platform/gui/Graphics.h"
#include "platform/gui/Picture.h"
#include "platform/io/KnownFolder.h"
#include "tests/tournament_views/CellTexts.h"
#include "tournament_views/GroupRowCell.h"
#include "tournament_views/GroupsSectionHeaderCell.h"
#include "tournament_views/MatchDetailEvents.h"
#include "tournament_views/MatchDetailFormations.h"
#include "tournament_views/MatchDetailHeader.h"
#include "tournament_views/MatchDetailScorers.h"
#include "tournament_views/MatchDetailStatistics.h"
#include "tournament_views/MatchRowCell.h"
#include "tournament_views/MatchTextInfoCell.h"
#include "tournament_views/MatchesSectionHeaderCell.h"
#include "tournament_views/Stage2Cell.h"
#include "tournament_views/Stage2View.h"
#include "ui/views/QRV_UI_ScrollViewTable.h"

namespace {

// Each test loops over these language codes and passes each one to CellTexts, so every picture is
// drawn once per language and the code becomes part of the PNG name.
const std::vector<std::string> kLanguages = {"EN", "AR", "CHS"};

// Fixture for every test here: it points the asset loaders at the shipped resources and makes sure
// the output folder exists before any picture is saved.
class CellPictures : public ::testing::Test {
protected:
    void SetUp() override {
        // The resources path must be set before any picture accessor or CellTexts is used, because
        // the backdrop and flag pictures are loaded from it.
        pf::KnownFolder::setResourcesPath(SV_RESOURCES_DIR);
        // create_directories also succeeds when the folder is already there, so repeated runs just
        // overwrite the PNG files.
        std::filesystem::create_directories(SV_CELL_PNG_DIR);
    }
    // Resets the resources path to an empty string after each test, so the setting does not carry
    // over into tests that run later in the same process.
    void TearDown() override { pf::KnownFolder::setResourcesPath(""); }

    // A picture of the table's backdrop; draw(g) paints the cells into it; saved as name.png.
    static void render(const std::string& name, int width, int height,
                       const std::function<void(pf::Graphics&)>& draw) {
        // An ASSERT inside this helper returns only from render, not from the calling test, so a
        // failure here skips this one picture and the loop goes on with the next size or language.
        pf::Ref<pf::Picture> picture = pf::Picture::create(width, height);
        ASSERT_TRUE(picture);
        pf::Graphics& g = *picture->Graphics();
        // Fills the whole picture with one fixed colour first, so any area the backdrop does not
        // cover still has a known colour.
        g.setForeColor(pf::Color(0x202428));
        g.FillRect(0, 0, width, height);
        pf::Ref<pf::Picture> backdrop = Default_desktop_off();
        ASSERT_TRUE(backdrop);
        // Stretches the full backdrop, from its own origin to its own width and height, over the
        // whole target picture, whatever the size of either.
        g.DrawPicture(backdrop, 0, 0, width, height, 0, 0, backdrop->Width(), backdrop->Height());
        // The caller's drawing goes on top of the backdrop, in the picture's own coordinates
        // starting at 0,0.
        draw(g);
        const std::string path = std::string(SV_CELL_PNG_DIR) + "/" + name + ".png";
        // EXPECT rather than ASSERT, so a failed save is reported with its path and the test still
        // goes on to save the other pictures.
        EXPECT_TRUE(picture->saveAsPng(path)) << path;
    }
};

// Looks up a shipped flag picture by a name made from the team code and a size letter, for example
// "ESP" and "M" give "ESP_M". The index comes from PictureLoader::indexOf and is then passed to
// PictureLoader::get.
pf::Ref<pf::Picture> flag(const std::string& code, const char* size) {
    const std::string name = code + "_" + size;
    return assets::PictureLoader::get(assets::PictureLoader::indexOf(name.c_str()));
}

// Short wrapper so the colour literals in the tests read as three channel values.
pf::Color rgb(int r, int g, int b) {
    return pf::RGB(r, g, b);
}

// Draws one section header plus three match rows at each width, in every language.
TEST_F(CellPictures, Calendar) {
    // 420 lies below the 500 threshold used for the heights, and the other three widths lie above
    // it.
    const int widths[] = {420, 600, 800, 1100};
    for (const std::string& lang : kLanguages) {
        const CellTexts t(lang);
        for (int w : widths) {
            // Row and header heights change at 500 pixels. For w = 420 they are 66 and 20, so the
            // picture is 20 + 3 × 66 = 218 high. For w = 600 they are 85 and 24, giving 279.
            const int rowH = w < 500 ? 66 : 85;
            const int headH = w < 500 ? 20 : 24;
            render("calendar_" + lang + "_" + std::to_string(w), w, headH + 3 * rowH,
                   [&](pf::Graphics& g) {
                       MatchesSectionHeaderCell head;
                       head.title = t.stage("G_C");
                       head.bgColor = rgb(163, 163, 163);
                       head.drawIntoGraphicsRect(&g, pf::make<QRV_UI_Rect>(0, 0, w, headH));
                       const char* teams[3][2] = {{"IRL", "CZE"}, {"ESP", "ITA"}, {"UKR", "SWE"}};
                       const char* venues[3] = {"WRO", "GDA", "KYI"};
                       for (int i = 0; i < 3; ++i) {
                           MatchRowCell row;
                           row.matchNumber = 9 + i;
                           row.stageColor = rgb(200, 120, 20);
                           // The third row shows a date-style string in the stage slot, and the
                           // other two rows show a stage letter.
                           row.stage_or_date = i == 2 ? "6/21" : "C";
                           row.time = "18:45";
                           row.city = t.city(venues[i]);
                           row.stadium = t.stadium(venues[i]);
                           row.team1 = t.team(teams[i][0]);
                           row.team2 = t.team(teams[i][1]);
                           // The middle row gets no results, so the pictures cover a match without
                           // a score. The other two rows cover a plain score and a score with a
                           // second figure in brackets.
                           if (i != 1) {
                               row.result1 = i == 0 ? "1" : "1(4)";
                               row.result2 = i == 0 ? "3" : "1(2)";
                           }
                           const std::string a = teams[i][0];
                           const std::string b = teams[i][1];
                           // Each cell gets all three flag sizes (S, M, L), so whichever one the
                           // cell picks for the current width is available.
                           row.flag1_S = flag(a, "S");
                           row.flag1 = flag(a, "M");
                           row.flag1_L = flag(a, "L");
                           row.flag2_S = flag(b, "S");
                           row.flag2 = flag(b, "M");
                           row.flag2_L = flag(b, "L");
                           // Odd rows alternate their background and only the middle row is
                           // selected, so one picture shows the plain, alternate and selected
                           // states together.
                           row.alternateBackground = i % 2 == 1;
                           row.selected = i == 1;
                           // Rows are stacked directly under the header. Row i starts at headH + i
                           // × rowH, which fills the picture height exactly.
                           row.drawIntoGraphicsRect(
                               &g, pf::make<QRV_UI_Rect>(0, headH + i * rowH, w, rowH));
                       }
                   });
        }
    }
}

// Draws a group header with its column titles plus four team rows, at widths on each side of the
// two height thresholds.
TEST_F(CellPictures, Groups) {
    const int widths[] = {640, 700, 900};
    for (const std::string& lang : kLanguages) {
        const CellTexts t(lang);
        for (int w : widths) {
            // Heights step at 680 and 850 pixels. 640 gives 26 and 30 (picture 146 high), 700
            // gives 32 and 40 (192), and 900 gives 42 and 70 (322).
            const int headH = w < 680 ? 26 : w < 850 ? 32 : 42;
            const int rowH = w < 680 ? 30 : w < 850 ? 40 : 70;
            render("groups_" + lang + "_" + std::to_string(w), w, headH + 4 * rowH,
                   [&](pf::Graphics& g) {
                       GroupsSectionHeaderCell head;
                       head.groupName = t.stage("G_C");
                       head.groupColor = rgb(200, 120, 20);
                       head.mp = t.ui("kGroupsViewMP");
                       head.mw = t.ui("kGroupsViewMW");
                       head.md = t.ui("kGroupsViewMD");
                       head.ml = t.ui("kGroupsViewML");
                       head.gf = t.ui("kGroupsViewGF");
                       head.ga = t.ui("kGroupsViewGA");
                       head.pt = t.ui("kGroupsViewPT");
                       head.drawIntoGraphicsRect(&g, pf::make<QRV_UI_Rect>(0, 0, w, headH));
                       const char* teams[4] = {"ESP", "ITA", "CRO", "IRL"};
                       for (int i = 0; i < 4; ++i) {
                           GroupRowCell row;
                           row.team = t.team(teams[i]);
                           row.flag_S = flag(teams[i], "S");
                           row.flag_M = flag(teams[i], "M");
                           row.flag_L = flag(teams[i], "L");
                           row.stageColor = rgb(200, 120, 20);
                           // The figures stay consistent for each row: mw + md + ml = mp = 3. For
                           // example, i = 2 gives 1 win, 1 draw and 1 loss. Goals run 12, 9, 6, 3
                           // for and 1, 2, 3, 4 against, and points run 7, 5, 3, 1.
                           row.mp = 3;
                           row.mw = 2 - i / 2;
                           row.md = 1;
                           row.ml = i / 2;
                           row.gf = 12 - 3 * i;
                           row.ga = 1 + i;
                           row.pt = 7 - 2 * i;
                           row.alternateBackground = i % 2 == 1;
                           // The third row is selected and odd rows alternate, so both states
                           // appear next to plain rows.
                           row.selected = i == 2;
                           row.drawIntoGraphicsRect(
                               &g, pf::make<QRV_UI_Rect>(0, headH + i * rowH, w, rowH));
                       }
                   });
        }
    }
}

// Draws two knockout boxes side by side at three fixed box sizes, with a 10-pixel margin around
// and between them.
TEST_F(CellPictures, BracketBoxes) {
    struct BoxSize {
        int w, h;
    };
    const BoxSize sizes[] = {{172, 83}, {275, 112}, {389, 192}};
    for (const std::string& lang : kLanguages) {
        const CellTexts t(lang);
        for (const BoxSize& size : sizes) {
            // Width 2w + 30 holds margins of 10 left, between and right. For w = 172 the picture
            // is 374 wide, and the boxes start at x = 10 and x = 192.
            render("bracket_" + lang + "_" + std::to_string(size.w), 2 * size.w + 30, size.h + 20,
                   [&](pf::Graphics& g) {
                       for (int i = 0; i < 2; ++i) {
                           Stage2Cell box;
                           box.setWidth(size.w);
                           box.setHeight(size.h);
                           box.matchNumber = 25 + i;
                           box.date = "6/21/12";
                           // The two boxes use time strings of different lengths and formats, so
                           // the pictures show how each fits in the box.
                           box.time = i == 0 ? "20:45" : "8:45 PM";
                           box.city = t.city(i == 0 ? "WAR" : "WRO");
                           box.stage_or_date = i == 0 ? "4" : "F";
                           box.stageColor = i == 0 ? rgb(60, 140, 60) : rgb(150, 40, 40);
                           box.team1 = t.team(i == 0 ? "IRL" : "CZE");
                           box.team2 = t.team(i == 0 ? "GER" : "ENG");
                           box.flag1_S = flag(i == 0 ? "IRL" : "CZE", "S");
                           box.flag1_M = flag(i == 0 ? "IRL" : "CZE", "M");
                           box.flag1_L = flag(i == 0 ? "IRL" : "CZE", "L");
                           // The second box draws the picture named unknown_flag for its second
                           // team, while its team name is still set, so a missing-flag picture
                           // appears next to a real name.
                           box.flag2_S = flag(i == 0 ? "GER" : "unknown_flag", "S");
                           box.flag2_M = flag(i == 0 ? "GER" : "unknown_flag", "M");
                           box.flag2_L = flag(i == 0 ? "GER" : "unknown_flag", "L");
                           // Only the first box gets results. The second one shows the unplayed
                           // state and is the selected one.
                           if (i == 0) {
                               box.result1 = "2";
                               box.result2 = "2(5)";
                           }
                           box.selected = i == 1;
                           box.drawIntoGraphicsRect(
                               &g,
                               pf::make<QRV_UI_Rect>(10 + i * (size.w + 10), 10, size.w, size.h));
                       }
                   });
        }
    }
}

// Draws the match detail header at four widths, each 142 pixels high.
TEST_F(CellPictures, MatchDetailHeader) {
    const int widths[] = {480, 640, 900, 1100};
    for (const std::string& lang : kLanguages) {
        const CellTexts t(lang);
        for (int w : widths) {
            // The header keeps a fixed height of 142 at every width, so only horizontal layout
            // changes between the pictures.
            render("detailheader_" + lang + "_" + std::to_string(w), w, 142, [&](pf::Graphics& g) {
                MatchDetailHeader h;
                h.matchNumber = 12;
                h.date = "Thursday, June 14, 2012";
                h.time = "20:45";
                h.stage_or_date = "C";
                h.stageColor = rgb(200, 120, 20);
                h.city = t.city("GDA");
                h.stadium = t.stadium("GDA");
                h.team1 = t.team("IRL");
                h.team2 = t.team("CZE");
                h.result1 = "0";
                h.result2 = "4";
                h.flag1_S = flag("IRL", "S");
                h.flag1_M = flag("IRL", "M");
                h.flag1_L = flag("IRL", "L");
                h.flag2_S = flag("CZE", "S");
                h.flag2_M = flag("CZE", "M");
                h.flag2_L = flag("CZE", "L");
                h.drawIntoGraphicsRect(&g, pf::make<QRV_UI_Rect>(0, 0, w, 142));
            });
        }
    }
}

// Draws every kind of match detail row, stacked under a scorers block, at two widths on each side
// of 680.
TEST_F(CellPictures, MatchDetailRows) {
    const int widths[] = {624, 700};
    for (const std::string& lang : kLanguages) {
        const CellTexts t(lang);
        for (int w : widths) {
            const int rowH = w < 680 ? 24 : 36;
            // The scorers block takes 279 pixels plus a 1-pixel gap, and nine rows of rowH follow.
            // For w = 624, rowH is 24 and the picture is 9 × 24 + 280 = 496 high.
            render("detailrows_" + lang + "_" + std::to_string(w), w, 9 * rowH + 280,
                   [&](pf::Graphics& g) {
                       double y = 0;
                       MatchDetailScorers scorers;
                       scorers.coachLabel = t.ui("kCoachLabel");
                       scorers.coach1 = "Giovanni Trapanese";
                       scorers.coach2 = "Vicente del Olmo";
                       // Scorer lists are multi-line strings with CR-LF after each entry. One side
                       // has two entries and the other has one, so the block has columns of
                       // unequal length.
                       scorers.result1 = "Morandi 14'\r\nBalzaretti 45'+2\r\n";
                       scorers.result2 = "33' Fernández\r\n";
                       scorers.drawIntoGraphicsRect(&g, pf::make<QRV_UI_Rect>(0, y, w, 279));
                       y += 280;
                       MatchDetailEvents e1;
                       e1.eventTime = "45'+2";
                       e1.eventText = "11 Luca Morandi";
                       e1.eventSymbol_S = kEventGA_S();
                       e1.eventSymbol_M = kEventGA_M();
                       e1.eventTeamFlag_S = flag("ITA", "S");
                       e1.eventTeamFlag_M = flag("ITA", "M");
                       e1.drawIntoGraphicsRect(&g, pf::make<QRV_UI_Rect>(0, y, w, rowH));
                       y += rowH;
                       MatchDetailEvents e2;
                       // This event row has no time and no team flag, so it covers a row with only
                       // a symbol and text.
                       e2.eventText = t.ui("kEventTxt_TME");
                       e2.eventSymbol_S = kEventTME_S();
                       e2.eventSymbol_M = kEventTME_M();
                       e2.alternateBackground = true;
                       e2.drawIntoGraphicsRect(&g, pf::make<QRV_UI_Rect>(0, y, w, rowH));
                       y += rowH;
                       MatchDetailEvents e3;
                       e3.eventTime = "12'";
                       e3.eventText = "4 Sergio Ramírez";
                       e3.eventSymbol_S = kEventYC_S();
                       e3.eventSymbol_M = kEventYC_M();
                       e3.eventTeamFlag_S = flag("ESP", "S");
                       e3.eventTeamFlag_M = flag("ESP", "M");
                       e3.selected = true;
                       e3.drawIntoGraphicsRect(&g, pf::make<QRV_UI_Rect>(0, y, w, rowH));
                       y += rowH;
                       MatchDetailStatistics s1;
                       s1.statLabel = t.ui("kStatCornersKiks");
                       s1.statTeam1Value = "7";
                       s1.statTeam2Value = "3";
                       s1.statSymbol_S = kStatCornersKiks_S();
                       s1.statSymbol_M = kStatCornersKiks_M();
                       s1.drawIntoGraphicsRect(&g, pf::make<QRV_UI_Rect>(0, y, w, rowH));
                       y += rowH;
                       MatchDetailStatistics s2;
                       s2.statLabel = t.ui("kStatGoals");
                       // The values use a bracketed second figure, which is longer than the plain
                       // counts in the row above.
                       s2.statTeam1Value = "1 [4]";
                       s2.statTeam2Value = "1 [2]";
                       s2.statSymbol_S = kStatGoals_S();
                       s2.statSymbol_M = kStatGoals_M();
                       s2.alternateBackground = true;
                       s2.drawIntoGraphicsRect(&g, pf::make<QRV_UI_Rect>(0, y, w, rowH));
                       y += rowH;
                       MatchDetailFormations f1;
                       f1.team1PlayerId = "1";
                       f1.team1PlayerName = "Tomislav Vrdoljak";
                       f1.team1PlayerRoleSymbol_S = kRoleGK_S();
                       f1.team1PlayerRoleSymbol_M = kRoleGK_M();
                       f1.team2PlayerId = "12";
                       f1.team2PlayerName = "Iker Zubizarreta";
                       f1.team2PlayerRoleSymbol_S = kRoleGK_S();
                       f1.team2PlayerRoleSymbol_M = kRoleGK_M();
                       f1.drawIntoGraphicsRect(&g, pf::make<QRV_UI_Rect>(0, y, w, rowH));
                       y += rowH;
                       // The second team in this row has no role symbol, unlike the first team, so
                       // one side is drawn without one.
                       MatchDetailFormations f2;
                       f2.team1PlayerId = "9";
                       f2.team1PlayerName = "Marin Bašić";
                       f2.team1PlayerRoleSymbol_S = kRoleFW_S();
                       f2.team1PlayerRoleSymbol_M = kRoleFW_M();
                       f2.team2PlayerId = "23";
                       f2.team2PlayerName = "Pablo Echeverría";
                       f2.alternateBackground = true;
                       f2.drawIntoGraphicsRect(&g, pf::make<QRV_UI_Rect>(0, y, w, rowH));
                       y += rowH;
                       MatchTextInfoCell info;
                       info.textInfo = t.ui("kDataNotYetAvailable");
                       info.drawIntoGraphicsRect(&g, pf::make<QRV_UI_Rect>(0, y, w, rowH));
                       y += rowH;
                       // The same info text is drawn twice, plain and then selected, so both
                       // states can be compared.
                       MatchTextInfoCell info2;
                       info2.textInfo = t.ui("kDataNotYetAvailable");
                       info2.selected = true;
                       info2.drawIntoGraphicsRect(&g, pf::make<QRV_UI_Rect>(0, y, w, rowH));
                   });
        }
    }
}

// Builds a whole bracket view from seven knockout boxes and draws it at three view sizes.
TEST_F(CellPictures, Bracket) {
    struct Match {
        const char* team1;
        const char* team2;
        const char* venue;
        const char* r1;
        const char* r2;
    };
    // Seven matches: four in the first round, two in the second and one final. The last two have
    // empty results, and the final has an empty second team.
    const Match matches[7] = {{"CZE", "POR", "WAR", "0", "1"},
                              {"ESP", "FRA", "DON", "2", "0"},
                              {"GER", "GRE", "GDA", "4", "2"},
                              {"ENG", "ITA", "KYI", "0(2)", "0(4)"},
                              {"POR", "ESP", "DON", "0(2)", "0(4)"},
                              {"GER", "ITA", "WAR", "", ""},
                              {"ESP", "", "KYI", "", ""}};
    struct ViewSize {
        int w, h;
    };
    const ViewSize sizes[] = {{640, 454}, {1000, 600}, {1400, 1000}};
    for (const std::string& lang : kLanguages) {
        const CellTexts t(lang);
        for (const ViewSize& size : sizes) {
            render("stage2_" + lang + "_" + std::to_string(size.w), size.w, size.h,
                   [&](pf::Graphics& g) {
                       Stage2View bracket;
                       bracket.setWidth(size.w);
                       bracket.setHeight(size.h);
                       bracket.backgroundImage = Default_desktop_off();
                       bracket.backgroundImageAlignH = 0;
                       // The alignment and scale-mode numbers are passed through as they stand.
                       bracket.backgroundImageAlignV = 2;
                       bracket.backgroundImageScaleMode = 7;
                       bracket.setContentAlign(2, 2, false);
                       for (int k = 0; k < 7; ++k) {
                           const Match& m = matches[k];
                           auto box = pf::make<Stage2Cell>();
                           // The tag is set one below the match number: box k gets match 25 + k
                           // and tag 24 + k.
                           box->matchNumber = 25 + k;
                           box->tag = pf::Variant(int32_t{24 + k});
                           // The first four boxes get consecutive days, made by appending 1 + k to
                           // a fixed prefix. The later boxes share one fixed date string.
                           box->date = k < 4 ? "6/2" + std::to_string(1 + k) + "/12" : "6/28/12";
                           box->time = "20:45";
                           box->city = t.city(m.venue);
                           // The stage text and colour are chosen by k: k 0 to 3 give "4", k 4 and
                           // 5 give "2", and k 6 gives "F", each with its own colour.
                           box->stage_or_date = k < 4 ? "4" : k < 6 ? "2" : "F";
                           box->stageColor = k < 4   ? rgb(60, 140, 60)
                                             : k < 6 ? rgb(40, 90, 160)
                                                     : rgb(150, 40, 40);
                           const std::string c1 = m.team1;
                           // An empty team code is detected by its first character. It then uses
                           // the unknown_flag pictures and an empty team name, so the final shows
                           // one team still to be decided.
                           const std::string c2 = *m.team2 ? m.team2 : "unknown_flag";
                           box->team1 = t.team(m.team1);
                           box->team2 = *m.team2 ? t.team(m.team2) : pf::String();
                           box->flag1_S = flag(c1, "S");
                           box->flag1_M = flag(c1, "M");
                           box->flag1_L = flag(c1, "L");
                           box->flag2_S = flag(c2, "S");
                           box->flag2_M = flag(c2, "M");
                           box->flag2_L = flag(c2, "L");
                           box->result1 = m.r1;
                           box->result2 = m.r2;
                           // The box with k = 4 is the selected one. Each box is handed to the
                           // view with addSubView, and the view draws them all in one call.
                           box->selected = k == 4;
                           bracket.addSubView(box);
                       }
                       bracket.drawIntoGraphics(&g);
                   });
        }
    }
}

// The cells as the window's tables stack and draw them, one cell after the other in one context.
TEST_F(CellPictures, Tables) {
    // Builds real table views from cells instead of placing each cell by hand. One table is a
    // calendar and the other shows group standings.
    for (const std::string& lang : kLanguages) {
        const CellTexts t(lang);
        render("table_calendar_" + lang, 640, 454, [&](pf::Graphics& g) {
            QRV_UI_ScrollViewTable table;
            table.setWidth(640);
            table.setHeight(454);
            table.backgroundImage = Default_desktop_off();
            table.backgroundImageScaleMode = 7;
            table.defaultRowCellHeight = 85;
            table.defaultSectionCellHeight = 24;
            const char* teams[4][2] = {
                {"POL", "GRE"}, {"RUS", "CZE"}, {"NED", "DEN"}, {"GER", "POR"}};
            const char* venues[4] = {"WAR", "WRO", "KHA", "LVI"};
            for (int i = 0; i < 4; ++i) {
                // A section header is added before rows 0 and 2, so the calendar has two sections
                // of two rows each.
                if (i % 2 == 0) {
                    auto head = pf::make<MatchesSectionHeaderCell>();
                    head->title = i == 0 ? "Friday, June 8, 2012" : "Saturday, June 9, 2012";
                    head->bgColor = rgb(163, 163, 163);
                    table.addSection(head);
                }
                auto row = pf::make<MatchRowCell>();
                row->matchNumber = i + 1;
                row->stage_or_date = i < 2 ? "A" : "B";
                row->stageColor = i < 2 ? rgb(60, 110, 190) : rgb(200, 120, 20);
                row->time = i % 2 == 0 ? "18:00" : "20:45";
                row->city = t.city(venues[i]);
                row->stadium = t.stadium(venues[i]);
                row->team1 = t.team(teams[i][0]);
                row->team2 = t.team(teams[i][1]);
                // The results come from the row index modulo 3. Row 0 gets 0-1, row 1 gets 1-2,
                // row 2 gets 2-0 and row 3 gets 0-1, so every row has a score.
                row->result1 = std::to_string(i % 3);
                row->result2 = std::to_string((i + 1) % 3);
                row->flag1_S = flag(teams[i][0], "S");
                row->flag1 = flag(teams[i][0], "M");
                row->flag1_L = flag(teams[i][0], "L");
                row->flag2_S = flag(teams[i][1], "S");
                row->flag2 = flag(teams[i][1], "M");
                row->flag2_L = flag(teams[i][1], "L");
                table.addRow(row);
            }
            // Passes index 2 to clickCell before drawing, so the picture shows the table after
            // that click.
            table.clickCell(2);
            table.drawIntoGraphics(&g);
        });
        render("table_groups_" + lang, 700, 454, [&](pf::Graphics& g) {
            QRV_UI_ScrollViewTable table;
            table.setWidth(700);
            table.setHeight(454);
            table.backgroundImage = Default_desktop_off();
            table.backgroundImageScaleMode = 7;
            table.defaultRowCellHeight = 40;
            table.defaultSectionCellHeight = 32;
            // A 4-pixel plain cell is added before the first group header, so the first section
            // does not start at the table's top edge.
            auto spacer = pf::make<QRV_UI_TableCellView>();
            spacer->setHeight(4);
            table.addItem(spacer);
            const char* groups[2] = {"G_A", "G_B"};
            const char* teams[2][4] = {{"RUS", "CZE", "GRE", "POL"}, {"GER", "POR", "DEN", "NED"}};
            for (int k = 0; k < 2; ++k) {
                auto head = pf::make<GroupsSectionHeaderCell>();
                head->groupName = t.stage(groups[k]);
                head->groupColor = k == 0 ? rgb(60, 110, 190) : rgb(200, 120, 20);
                head->mp = t.ui("kGroupsViewMP");
                head->mw = t.ui("kGroupsViewMW");
                head->md = t.ui("kGroupsViewMD");
                head->ml = t.ui("kGroupsViewML");
                head->gf = t.ui("kGroupsViewGF");
                head->ga = t.ui("kGroupsViewGA");
                head->pt = t.ui("kGroupsViewPT");
                table.addSection(head);
                for (int i = 0; i < 4; ++i) {
                    auto row = pf::make<GroupRowCell>();
                    row->team = t.team(teams[k][i]);
                    row->flag_S = flag(teams[k][i], "S");
                    row->flag_M = flag(teams[k][i], "M");
                    row->flag_L = flag(teams[k][i], "L");
                    // Each row takes its colour from its group header, so both sections show
                    // matching colours.
                    row->stageColor = head->groupColor;
                    row->mp = 3;
                    // Wins and losses always add up to the 3 matches played, with md left unset.
                    // Points run 9, 6, 3, 0, which matches 3 points per win.
                    row->pt = 9 - 3 * i;
                    row->mw = 3 - i;
                    row->ml = i;
                    row->gf = 7 - i;
                    row->ga = 2 + i;
                    table.addRow(row);
                }
            }
            // Index 3 is clicked in this table before it is drawn.
            table.clickCell(3);
            table.drawIntoGraphics(&g);
        });
    }
}

}  // namespace
