// The knockout bracket page: the view's set-up, one box per knockout match and the filling of
// their contents.
#include <vector>

#include "app/App.h"
#include "assets/PictureAccessors.h"
#include "main_window/KickOff.h"
#include "main_window/Window7.h"
#include "tournament_views/Stage2Cell.h"
#include "tournament_views/Stage2View.h"

namespace {

struct BracketDesign {
    // Sixteen teams: the quarter-finals in stage order (R_4_1 .. R_4_4), so that the connectors
    // join each pair to the semi-final its winners play, then the semi-finals and the final.
    int32_t sixteenTeamMatches[7] = {24, 26, 25, 27, 28, 29, 30};
    // The 64-match format: its sixteen knockout matches in index order.
    int32_t otherFirstMatch = 48;
    int32_t otherMatchCount = 16;
    // Backdrop centred across, at the bottom, scaled to cover; content centred both ways.
    int backdropAlignH = 0;
    int backdropAlignV = 2;
    int backdropScaleMode = 7;
    int contentAlign = 2;
};
constexpr BracketDesign kBracket;

std::vector<int32_t> bracketMatches(bool sixteenTeams) {
    if (sixteenTeams)
        return std::vector<int32_t>(std::begin(kBracket.sixteenTeamMatches),
                                    std::end(kBracket.sixteenTeamMatches));
    std::vector<int32_t> out;
    for (int32_t k = 0; k < kBracket.otherMatchCount; ++k)
        out.push_back(kBracket.otherFirstMatch + k);
    return out;
}

}  // namespace

void Window7::Stage2_Open(Stage2View& view) {
    view.backgroundImage = Default_desktop_off();
    view.backgroundImageAlignH = kBracket.backdropAlignH;
    view.backgroundImageAlignV = kBracket.backdropAlignV;
    view.backgroundImageScaleMode = kBracket.backdropScaleMode;
    view.setContentAlign(kBracket.contentAlign, kBracket.contentAlign, true);
}

void Window7::Stage2_didPaintBackground(Stage2View&, pf::Graphics&) {}

void Window7::Stage2_subViewDoubleClicked(Stage2View& view, int32_t index) {
    pf::Ref<QRV_UI_View> box = view.getSubViewAtIndex(index);
    if (!box || box->tag.IsNil()) return;
    showDetailOfMatch(box->tag.IntegerValue());
}

void Window7::buildStage2Table() {
    pf::Ref<Stage2View> view = Stage2();
    view->removeAllSubViews(false);
    for (const int32_t i : bracketMatches(App().VantoraTournamentMode)) {
        auto box = pf::make<Stage2Cell>();
        box->matchNumber = i + 1;
        box->tag = pf::Variant(i);
        view->addSubView(box);
    }
}

void Window7::updateStage2Table(bool refresh) {
    class App& app = App();
    pf::Ref<Stage2View> view = Stage2();
    const int32_t count = view->getSubViewCount();
    for (int32_t k = 0; k < count; ++k) {
        auto box = pf::tryCast<Stage2Cell>(view->getSubViewAtIndex(k));
        if (!box) continue;
        const int32_t i = box->matchNumber - 1;
        const KickOff kickOff = KickOff::of(app, i);
        const pf::String code1 = app.team1OfMatch(i, true);
        const pf::String code2 = app.team2OfMatch(i, true);
        box->stageColor = app.colorOfStage(app.stageOfMatch(i, true));
        box->date = kickOff.shortDate;
        box->time = kickOff.shortTime;
        box->team1 = app.team1OfMatch(i, false);
        box->team2 = app.team2OfMatch(i, false);
        box->stage_or_date = app.stageLetterOfMatch(i);
        box->result1 = app.stringResultsOfMatch(i, 1, false);
        box->result2 = app.stringResultsOfMatch(i, 2, false);
        box->city = app.cityOfMatch(i);
        box->flag1_S = app.flagOfTeam(code1, "S");
        box->flag1_M = app.flagOfTeam(code1, "M");
        box->flag1_L = app.flagOfTeam(code1, "L");
        box->flag2_S = app.flagOfTeam(code2, "S");
        box->flag2_M = app.flagOfTeam(code2, "M");
        box->flag2_L = app.flagOfTeam(code2, "L");
    }
    if (refresh) view->Refresh(false);
}
