// The knockout bracket page: the view's set-up, one box per knockout match and the filling of
// their contents.
#include <vector>

#include "app/App.h"
#include "assets/PictureAccessors.h"
#include "main_window/MatchValues.h"
#include "main_window/Window7.h"
#include "tournament_views/Stage2Cell.h"
#include "tournament_views/Stage2View.h"

namespace {

struct BracketDesign {
    // Backdrop centred across, at the bottom, scaled to cover; content centred both ways.
    int backdropAlignH = 0;
    int backdropAlignV = 2;
    int backdropScaleMode = 7;
    int contentAlign = 2;
};
constexpr BracketDesign kBracket;

}  // namespace

// Sets the page's backdrop picture and its alignment and scaling from kBracket, then centres the
// boxes both ways through setContentAlign.
void Window7::Stage2_Open(Stage2View& view) {
    view.backgroundImage = Default_desktop_off();
    view.backgroundImageAlignH = kBracket.backdropAlignH;
    view.backgroundImageAlignV = kBracket.backdropAlignV;
    view.backgroundImageScaleMode = kBracket.backdropScaleMode;
    view.setContentAlign(kBracket.contentAlign, kBracket.contentAlign, true);
}

void Window7::Stage2_didPaintBackground(Stage2View&, pf::Graphics&) {}

// The index is the box's position in the view, which follows bracketOrder rather than the match
// number. The tag holds the zero-based match index, and a box with no tag is ignored.
void Window7::Stage2_subViewDoubleClicked(Stage2View& view, int32_t index) {
    pf::Ref<QRV_UI_View> box = view.getSubViewAtIndex(index);
    if (!box || box->tag.IsNil()) return;
    showChosenMatch(box->tag.IntegerValue());
}

// Clears the view, then adds one Stage2Cell per entry of bracketOrder in that order. Each cell
// stores the match one-based in matchNumber and zero-based in its tag. For example, an entry of 48
// becomes a box showing match 49 with tag 48.
void Window7::buildStage2Table() {
    pf::Ref<Stage2View> view = Stage2();
    view->removeAllSubViews(false);
    for (const int32_t i : App().format().bracketOrder) {
        auto box = pf::make<Stage2Cell>();
        box->matchNumber = i + 1;
        box->tag = pf::Variant(i);
        view->addSubView(box);
    }
}

// Expects buildStage2Table to have run first. Each Stage2Cell is filled from its own matchNumber
// minus one, other subviews are skipped, and the optional refresh repaints the view once after
// every box is filled.
void Window7::updateStage2Table(bool refresh) {
    class App& app = App();
    pf::Ref<Stage2View> view = Stage2();
    const int32_t count = view->getSubViewCount();
    for (int32_t k = 0; k < count; ++k) {
        auto box = pf::tryCast<Stage2Cell>(view->getSubViewAtIndex(k));
        if (!box) continue;
        MatchValues::of(app, box->matchNumber - 1).fill(*box);
    }
    if (refresh) view->Refresh(false);
}
