#include "tests/tournament_views/CellTestSupport.h"

#include <algorithm>
#include <cstring>
#include <sstream>

#include "assets/PictureAccessors.h"
#include "platform/gui/Graphics.h"
#include "platform/io/KnownFolder.h"
#include "tournament_views/Stage2Cell.h"

namespace celltest {

pf::Ref<pf::Picture> solid(int width, int height, pf::Color colour) {
    pf::Ref<pf::Picture> p = pf::Picture::create(width, height);
    p->Graphics()->setForeColor(colour);
    p->Graphics()->FillRect(0, 0, width, height);
    return p;
}

void solidFlags(pf::Ref<pf::Picture>& small, pf::Ref<pf::Picture>& medium,
                pf::Ref<pf::Picture>& large) {
    // The three flag sizes share a 4:3 aspect ratio: 24×18, 40×30 and 60×45.
    small = solid(24, 18);
    medium = solid(40, 30);
    large = solid(60, 45);
}

std::vector<Call> drawingsOf(const pf::testsupport::RecordingGraphics& rec,
                             const pf::Ref<pf::Picture>& picture) {
    std::vector<Call> out;
    for (const Call& c : rec.calls("DrawPicture")) {
        // Matches by object identity, so only draws of this very picture count, not an equal copy
        // of it.
        if (c.picture == picture.get()) out.push_back(c);
    }
    return out;
}

std::vector<Call> drawingsOf(const pf::testsupport::RecordingGraphics& rec,
                             const std::string& text) {
    std::vector<Call> out;
    for (const Call& c : rec.calls("DrawString")) {
        if (c.text.str() == text) out.push_back(c);
    }
    return out;
}

std::vector<Call> picturesSized(const pf::testsupport::RecordingGraphics& rec, int width,
                                int height) {
    std::vector<Call> out;
    for (const Call& c : rec.calls("DrawPicture")) {
        // Width and height must match exactly. Calls with the same area but a different shape are
        // left out.
        if (c.width == width && c.height == height) out.push_back(c);
    }
    return out;
}

std::vector<Call> fillsSized(const pf::testsupport::RecordingGraphics& rec, int width, int height) {
    std::vector<Call> out;
    for (const Call& c : rec.calls("FillRectTranslucent")) {
        if (c.width == width && c.height == height) out.push_back(c);
    }
    return out;
}

std::vector<DrawnLine> whiteLinesIn(const pf::testsupport::RecordingGraphics& rec,
                                    const Area& area) {
    // One 1×1 picture, created on first use, lends its graphics context for text measuring only.
    // Its text settings are overwritten on each call.
    static const pf::Ref<pf::Picture> scratch = pf::Picture::create(1, 1);
    pf::Graphics& g = *scratch->Graphics();
    std::vector<DrawnLine> out;
    for (const Call& c : rec.calls("DrawString")) {
        if (c.color != pf::Color(0xFFFFFF)) continue;
        // Keeps only calls whose start point lies inside the area, and each range is half-open.
        // With area.x = 10 and w = 100, x = 10 is kept and x = 110 is dropped.
        if (c.x < area.x || c.x >= area.x + area.w || c.y < area.y || c.y >= area.y + area.h)
            continue;
        g.setTextSize(c.textSize);
        g.setBold(c.bold);
        // The recorded y is the baseline. Once text size and bold match the call, the top is the
        // baseline minus the ascent, and the bottom is the top plus the text height.
        const double top = c.y - g.TextAscent();
        out.push_back({c.text.str(), c.textSize, c.y, static_cast<double>(c.x), top,
                       c.x + g.StringWidth(c.text), top + g.TextHeight()});
    }
    return out;
}

std::string withoutSpaces(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != ' ') out += c;
    return out;
}

std::string joinedWithoutSpaces(const std::vector<DrawnLine>& lines) {
    std::string out;
    for (const DrawnLine& l : lines)
        out += withoutSpaces(l.text);
    return out;
}

std::string misplaced(const std::vector<DrawnLine>& lines, const Area& area, double right) {
    // An empty result string means every line passed, so an empty input is turned into a message
    // that tests can report.
    if (lines.empty()) return "nothing drawn";
    std::string out;
    for (const DrawnLine& l : lines) {
        // Any text drawn smaller than size 9 is reported together with its size.
        if (l.size < 9) {
            std::ostringstream size;
            size << l.size;
            out += "\"" + l.text + "\" at " + size.str() + "; ";
        }
        // The right limit comes in as its own parameter instead of area.x + area.w. The bottom
        // needs a 2-pixel margin: with area.y = 20 and h = 40, a bottom at 59 gives 61 > 60 and is
        // reported.
        if (l.left < area.x || l.right > right || l.top < area.y || l.bottom + 2 > area.y + area.h)
            out += "\"" + l.text + "\" outside; ";
    }
    return out;
}

BoxTexts drawnTexts(Stage2Cell& box, const BoxSize& size) {
    // The recording surface is 40 larger than the box in each direction, so it holds the rect
    // placed at 10,20.
    pf::testsupport::RecordingGraphics rec(size.w + 40, size.h + 40);
    // The drawing rect uses size.rw and size.rh, while the box's own width and height are set from
    // size.w and size.h. The two pairs can differ.
    const auto r = pf::make<QRV_UI_Rect>(10, 20, size.rw, size.rh);
    box.setWidth(size.w);
    box.setHeight(size.h);
    box.drawIntoGraphicsRect(&rec.g(), r);
    // The layout is asked for with the same rect used for drawing, so its regions line up with the
    // recorded coordinates.
    const Stage2Cell::Layout l = box.layout(r);
    const QRV_UI_Rect& teams = *l.teams;
    const double right = r->x + r->w;
    BoxTexts t;
    t.band = {l.header->x, l.header->y, l.header->w, l.header->h};
    // Each team half runs from the teams area's left edge to the rect's right edge, over half the
    // teams height each.
    t.half1 = {teams.x, teams.y, right - teams.x, teams.h / 2};
    t.half2 = {teams.x, teams.y + teams.h / 2, right - teams.x, teams.h / 2};
    t.column = {l.stage->x, l.stage->y, l.stage->w, l.stage->h};
    t.header = whiteLinesIn(rec, t.band);
    t.team1 = whiteLinesIn(rec, t.half1);
    t.team2 = whiteLinesIn(rec, t.half2);
    t.stage = whiteLinesIn(rec, t.column);
    // Starts at the rect's right edge and moves left to the smallest x at which either score-box
    // picture was drawn. If neither was drawn, it stays at the right edge.
    t.boxesLeft = right;
    for (const pf::Ref<pf::Picture>& picture : {score_box_on(), score_box_off()}) {
        for (const Call& c : drawingsOf(rec, picture))
            t.boxesLeft = std::min(t.boxesLeft, static_cast<double>(c.x));
    }
    return t;
}

void WithShippedPictures::SetUp() {
    // Points picture loading at the shipped resources for the test's whole run. TearDown resets
    // the path afterwards.
    pf::KnownFolder::setResourcesPath(SV_RESOURCES_DIR);
}

void WithShippedPictures::TearDown() {
    pf::KnownFolder::setResourcesPath("");
}

}  // namespace celltest
