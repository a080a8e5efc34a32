#include "tournament_views/MatchDetailScorers.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "assets/PictureAccessors.h"
#include "platform/core/Text.h"

namespace {

using namespace CellAlign;

struct MatchDetailScorersDesign {
    double upperShare = 0.85;
    // Both areas reach this far past the row's right edge.
    double areaOverhang = 16;
    pf::Color background = pf::Color(0x181818);
    double backgroundTransparency = 0.4;
    double ballTop = 24;
    pf::Color text = pf::Color(0xFFFFFF);
    double scorersSize = 18;
    double scorersTop = 40;
    double scorersGap = 36;
    double coachSize = 14;
    // Free pixels between the last scorer line's shadow and the coach caption.
    double captionGap = 4;
    // Scorer lines are drawn this many context heights above and below the context, no further.
    double linesReach = 1;
};
constexpr MatchDetailScorersDesign kDesign;

// The lines of a scorers text drawn at `a` (line k one text height below line k - 1) that lie
// within the reach of the context, and the anchor of the first of them; the text and `a` as they
// are when every line does. A long list makes the row far taller than the table.
std::pair<pf::String, CellPaint::Anchor> linesInReach(const pf::Graphics& g, const pf::String& text,
                                                      CellPaint::Anchor a) {
    const double lineHeight = g.TextHeight();
    if (lineHeight <= 0 || text.isEmpty()) return {text, a};
    const double reach = kDesign.linesReach * g.Height();
    const double first = std::max(0.0, std::floor((-reach - a.y) / lineHeight));
    const double last = std::floor((g.Height() + reach - a.y) / lineHeight);
    if (last < first) return {pf::String(), a};
    const std::string_view s = text.view();
    const std::string_view eol = pf::EndOfLine().view();
    std::size_t pos = 0;
    double line = 0;
    for (; line < first; ++line) {
        pos = s.find(eol, pos);
        if (pos == std::string_view::npos) return {pf::String(), a};
        pos += eol.size();
    }
    const std::size_t begin = pos;
    for (; line <= last && pos < s.size(); ++line) {
        pos = s.find(eol, pos);
        pos = pos == std::string_view::npos ? s.size() : pos + eol.size();
    }
    if (begin == 0 && pos >= s.size()) return {text, a};
    a.y += first * lineHeight;
    return {pf::String(s.substr(begin, pos - begin)), a};
}

}  // namespace

MatchDetailScorers::Layout MatchDetailScorers::layout(const pf::Ref<QRV_UI_Rect>& r) {
    Layout l;
    const double upperH = kDesign.upperShare * r->h;
    l.upper = pf::make<QRV_UI_Rect>(r->x, r->y, r->w + kDesign.areaOverhang, upperH);
    l.lower =
        pf::make<QRV_UI_Rect>(r->x, r->y + upperH, r->w + kDesign.areaOverhang, r->h - upperH);
    const pf::Ref<QRV_UI_Rect>& u = l.upper;
    l.ball = {u->x_med(), u->y_min() + kDesign.ballTop, kC, kS};
    l.scorers1 = {u->x_med() - kDesign.scorersGap, u->y_min() + kDesign.scorersTop, kE, kS};
    l.scorers2 = {u->x_med() + kDesign.scorersGap, u->y_min() + kDesign.scorersTop, kS, kS};
    l.caption = {l.lower->x_med(), l.lower->y_min(), kC, kC};
    l.coach1 = {l.lower->x_med() * 1 / 2, l.lower->y_med(), kC, kC};
    l.coach2 = {l.lower->x_med() * 3 / 2, l.lower->y_med(), kC, kC};
    return l;
}

int MatchDetailScorers::lineCount(const pf::String& lines) {
    if (lines.isEmpty()) return 0;
    std::vector<pf::String> pieces = pf::Split(lines, pf::EndOfLine());
    while (!pieces.empty() && pieces.back().isEmpty())
        pieces.pop_back();
    return static_cast<int>(pieces.size());
}

double MatchDetailScorers::heightFor(pf::Graphics& g) const {
    const int lines = std::max(lineCount(result1), lineCount(result2));
    CellPaint::style(g, kDesign.text, kDesign.scorersSize, false);
    const double scorersEnd =
        kDesign.scorersTop + lines * g.TextHeight() + CellPaint::kShadowDrop + kDesign.captionGap;
    CellPaint::style(g, kDesign.text, kDesign.coachSize, true);
    // The caption is centred on the boundary of the upper area.
    return (scorersEnd + g.TextHeight() / 2.0) / kDesign.upperShare;
}

void MatchDetailScorers::drawView(pf::Graphics& g, const pf::Ref<QRV_UI_Rect>& r) {
    if (!CellPaint::canDraw(g, r)) return;
    const Layout l = layout(r);
    CellPaint::fill(g, CellPaint::inContext(g, r), kDesign.background,
                    kDesign.backgroundTransparency);
    CellPaint::picture(g, soccer_ball(), l.ball);
    CellPaint::style(g, kDesign.text, kDesign.scorersSize, false);
    for (const auto& [lines, at] :
         {linesInReach(g, result1, l.scorers1), linesInReach(g, result2, l.scorers2)})
        CellPaint::text(g, lines, at);
    CellPaint::style(g, kDesign.text, kDesign.coachSize, true);
    CellPaint::text(g, coachLabel, l.caption);
    g.setBold(false);
    g.setItalic(true);
    CellPaint::text(g, coach1, l.coach1);
    CellPaint::text(g, coach2, l.coach2);
}
