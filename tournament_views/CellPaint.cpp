/*
 * Provides the shared cell drawing helpers as static functions over a pf::Graphics context, each
 * taking its colours, sizes and paddings from the file's constexpr kDesign record. Texts go
 * through QRV_UI_PictureModule::drawString, with the design's shadow or without it, and pictures
 * through drawPicture, with scaled copies requested from ScaledPictureCache. startOf and fit limit
 * how much of a text is ever measured or drawn, so a very long text read from a results file costs
 * at most kMostCharacters characters. The score-box helpers work as a pair: scoreBoxWidth measures
 * both results in the style result() draws them with, and scoreBox draws the box at that width,
 * stretching the picture's middle column when the box is wider than the picture.
 */
#include "tournament_views/CellPaint.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "assets/PictureAccessors.h"
#include "platform/core/Number.h"
#include "platform/core/Text.h"
#include "platform/core/Variant.h"
#include "tournament_views/ScaledPictureCache.h"
#include "ui/canvas/QRV_UI_PictureModule.h"

namespace {

// Holds every constant of the shared style in one record; shadowDy takes the header's kShadowDrop,
// so the drop that text() draws and the one the header publishes are a single value.
struct CellPaintDesign {
    pf::Color shadow = pf::Color(0x000000);
    double shadowDx = 0;
    double shadowDy = CellPaint::kShadowDrop;
    // The gloss over a flag overhangs it by this much in total on each axis.
    double flagGlossGrowth = 2;
    pf::Color selected = pf::Color(0x0000E1);
    double selectedTransparency = 0.15;
    pf::Color alternate = pf::Color(0x202020);
    pf::Color plain = pf::Color(0x080808);
    double rowTransparency = 0.6;
    const char* ellipsis = "\xE2\x80\xA6";
    // Pixels kept clear on each side of a result on an unwidened score box; resultRoom subtracts
    // twice this.
    double resultPadding = 1;
    // Clear pixels each side of a result on a widened score box.
    double widenedResultInset = 4;
    pf::Color result = pf::Color(0x000000);
    // Results of up to this many characters get resultSize and longer ones get resultLongSize,
    // through sizeByLength.
    int resultShort = 2;
    double resultSize = 16;
    double resultLongSize = 11;
};
constexpr CellPaintDesign kDesign;

}  // namespace

// Large breaks out to the return after the switch, so every path returns a picture and any value
// the cases do not match also yields the large one.
const pf::Ref<pf::Picture>& CellPaint::bySize(PictureSize size, const pf::Ref<pf::Picture>& small,
                                              const pf::Ref<pf::Picture>& medium,
                                              const pf::Ref<pf::Picture>& large) {
    switch (size) {
        case PictureSize::Small:
            return small;
        case PictureSize::Medium:
            return medium;
        case PictureSize::Large:
            break;
    }
    return large;
}

// Each share is a fraction of r's whole width, not of what is left. For example, shares {0.25,
// 0.5} of a 200-wide rectangle give columns 50, 100 and 50 wide at x, x+50 and x+150. An empty
// list gives one column equal to r.
std::vector<pf::Ref<QRV_UI_Rect>> CellPaint::columns(const pf::Ref<QRV_UI_Rect>& r,
                                                     std::initializer_list<double> shares) {
    std::vector<pf::Ref<QRV_UI_Rect>> out;
    double used = 0;
    for (double share : shares) {
        const double w = share * r->w;
        out.push_back(pf::make<QRV_UI_Rect>(r->x + used, r->y, w, r->h));
        used += w;
    }
    out.push_back(pf::make<QRV_UI_Rect>(r->x + used, r->y, r->w - used, r->h));
    return out;
}

CellPaint::Size CellPaint::sizeOf(const pf::Ref<pf::Picture>& picture) {
    if (!picture) return {};
    return {static_cast<double>(picture->Width()), static_cast<double>(picture->Height())};
}

bool CellPaint::canDraw(const pf::Graphics& g, const pf::Ref<QRV_UI_Rect>& r) {
    return g.Width() >= 1 && g.Height() >= 1 && r->w > 0 && r->h > 0;
}

void CellPaint::style(pf::Graphics& g, pf::Color colour, double size, bool bold) {
    g.setForeColor(colour);
    g.setTextSize(size);
    g.setBold(bold);
    g.setItalic(false);
}

void CellPaint::fill(pf::Graphics& g, const pf::Ref<QRV_UI_Rect>& r, pf::Color colour,
                     double transparency) {
    QRV_UI_PictureModule::fillRectWithColorAndAlpha(g, r, colour, transparency);
}

// Edges are converted to whole pixels with pf::toInt32 and held in int64_t, so adding the width to
// x cannot overflow. For example, r = (-10, 5, 50, 20) in a 30 x 100 context gives x0 = -10 and x1
// = 40, which clip to left 0 and right 30, giving (0, 5, 30, 20). A rectangle wholly outside the
// context gets a zero width or height, never a negative one.
pf::Ref<QRV_UI_Rect> CellPaint::inContext(const pf::Graphics& g, const pf::Ref<QRV_UI_Rect>& r) {
    const int64_t x0 = pf::toInt32(r->x), y0 = pf::toInt32(r->y);
    const int64_t x1 = x0 + pf::toInt32(r->w), y1 = y0 + pf::toInt32(r->h);
    if (x0 >= 0 && y0 >= 0 && x1 <= g.Width() && y1 <= g.Height()) return r;
    const int64_t left = std::max<int64_t>(x0, 0), top = std::max<int64_t>(y0, 0);
    const int64_t right = std::min<int64_t>(x1, g.Width()),
                  bottom = std::min<int64_t>(y1, g.Height());
    return pf::make<QRV_UI_Rect>(static_cast<double>(left), static_cast<double>(top),
                                 static_cast<double>(std::max<int64_t>(right - left, 0)),
                                 static_cast<double>(std::max<int64_t>(bottom - top, 0)));
}

// Selection takes precedence over alternation; the two unselected tints share rowTransparency,
// while the selected fill has its own transparency.
void CellPaint::rowBackground(pf::Graphics& g, const pf::Ref<QRV_UI_Rect>& r, bool selected,
                              bool alternate) {
    if (selected) {
        fill(g, r, kDesign.selected, kDesign.selectedTransparency);
    } else {
        fill(g, r, alternate ? kDesign.alternate : kDesign.plain, kDesign.rowTransparency);
    }
}

// The shadow colour and its offsets come from kDesign, so every shadowed text in the cells drops
// the same way.
void CellPaint::text(pf::Graphics& g, const pf::String& s, const Anchor& a, double dy) {
    QRV_UI_PictureModule::drawString(g, s, a.x, a.y, a.alignH, a.alignV, 0, dy,
                                     pf::Variant(kDesign.shadow), kDesign.shadowDx,
                                     kDesign.shadowDy);
}

void CellPaint::plainText(pf::Graphics& g, const pf::String& s, const Anchor& a) {
    QRV_UI_PictureModule::drawString(g, s, a.x, a.y, a.alignH, a.alignV, 0, 0,
                                     pf::Variant(int32_t{0}), 0, 0);
}

void CellPaint::boundedText(pf::Graphics& g, const pf::String& s, const Anchor& a) {
    text(g, bounded(s), a);
}

pf::String CellPaint::bounded(const pf::String& s) {
    return startOf(s, kMostCharacters);
}

// A negative count is clamped to 0. When the byte size is within the count, the text cannot have
// more characters than that, so it is returned without being scanned. Otherwise at most four bytes
// per character are sliced off first, and pf::Left counts characters in that prefix only. For
// example, taking 10 characters from a text of a megabyte looks at 40 bytes.
pf::String CellPaint::startOf(const pf::String& s, int32_t characters) {
    const std::size_t most = static_cast<std::size_t>(std::max(0, characters));
    // Bytes are never fewer than characters.
    if (s.byteSize() <= most) return s;
    // Of a long text only the bytes that its first characters can take are looked at.
    return pf::Left(pf::String(s.view().substr(0, 4 * most)), characters);
}

// Steps, in order: cut the text to what could ever be seen, try the current size, jump to a
// proportionally smaller size and step down to kMinTextSize, then search for the longest start
// that fits with the ellipsis.
pf::String CellPaint::fit(pf::Graphics& g, const pf::String& whole, double maxWidth) {
    // A text read from a results file may be megabytes long, and measuring costs what it holds: no
    // box shows more than its start, nor more characters than it has pixels across (no script
    // draws a character narrower than a pixel).
    const double most = std::min<double>(kMostCharacters, std::max(0.0, std::floor(maxWidth) + 1));
    // For example, a maxWidth of 100.5 keeps at most 101 characters, a maxWidth of 0.5 keeps 1,
    // and a maxWidth below 0 keeps none.
    const pf::String s = startOf(whole, static_cast<int32_t>(most));
    // s is a prefix of whole, so equal byte sizes mean nothing was cut.
    const bool cut = s.byteSize() != whole.byteSize();
    double size = g.TextSize();
    const double width = g.StringWidth(s);
    if ((width <= maxWidth && !cut) || s.isEmpty()) return s;
    // Text widths grow about in proportion to the size: start there and step down; a start cut
    // off may be narrow, and never grows.
    size =
        std::max(kMinTextSize, std::min(size, std::floor(size * std::max(0.0, maxWidth) / width)));
    g.setTextSize(size);
    while (size > kMinTextSize && g.StringWidth(s) > maxWidth) {
        size -= 1;
        g.setTextSize(size);
    }
    // A cut text goes on to the ellipsis even when its start fits, because its tail is not shown.
    if (!cut && g.StringWidth(s) <= maxWidth) return s;
    // The longest start that fits with the ellipsis: widths grow with the characters kept, so a
    // few measures of short starts find it, however long the text.
    const auto fits = [&](int32_t keep) {
        return g.StringWidth(pf::Left(s, keep) + kDesign.ellipsis) <= maxWidth;
    };
    // An uncut text is known not to fit at this size, so at most one character fewer can be kept;
    // a cut start may be kept whole, because more text follows it.
    const int32_t longest = pf::Len(s) - (cut ? 0 : 1);
    int32_t fitting = 0, tooLong = 1;
    // Doubling brackets the answer in about log2 measures. For example, when 37 characters fit and
    // 38 do not, it measures 1, 2, 4, ..., 32 and 64, and stops with fitting 32 and tooLong 64.
    while (tooLong <= longest && fits(tooLong)) {
        fitting = tooLong;
        tooLong *= 2;
    }
    // Capping at longest + 1 keeps the bisection from measuring starts longer than may be kept.
    tooLong = std::min(tooLong, longest + 1);
    // The loop keeps fitting known to fit and tooLong known not to (or beyond longest) until the
    // two are adjacent; in the example it ends at fitting 37.
    while (tooLong - fitting > 1) {
        const int32_t keep = fitting + (tooLong - fitting) / 2;
        (fits(keep) ? fitting : tooLong) = keep;
    }
    // When not even one character fits with the ellipsis, an empty text is returned instead of a
    // bare ellipsis.
    return fitting > 0 ? pf::Left(s, fitting) + kDesign.ellipsis : pf::String();
}

void CellPaint::fittedText(pf::Graphics& g, const pf::String& s, const Anchor& a, double maxWidth) {
    text(g, fit(g, s, maxWidth), a);
}

void CellPaint::picture(pf::Graphics& g, const pf::Ref<pf::Picture>& p, const Anchor& a) {
    if (!p) return;
    QRV_UI_PictureModule::drawPicture(g, p, a.x, a.y, pf::Variant(), pf::Variant(), a.alignH,
                                      a.alignV, 0, 0);
}

// The rectangle's size is truncated to int for the cache lookup; a nil result from the cache draws
// nothing.
void CellPaint::stretched(pf::Graphics& g, const pf::Ref<pf::Picture>& p,
                          const pf::Ref<QRV_UI_Rect>& r) {
    const pf::Ref<pf::Picture> scaled =
        ScaledPictureCache::scaled(p, static_cast<int>(r->w), static_cast<int>(r->h));
    if (!scaled) return;
    QRV_UI_PictureModule::drawPicture(g, scaled, r, 0, 0, 0, 0);
}

// The gloss is drawn after the flag so it lies on top, sized from the flag plus flagGlossGrowth.
// For example, a 30 x 20 flag gets a 32 x 22 gloss; with centred alignment this overhangs by one
// pixel on each side.
void CellPaint::flag(pf::Graphics& g, const pf::Ref<pf::Picture>& flag, const Anchor& a) {
    if (!flag) return;
    picture(g, flag, a);
    const double w = flag->Width() + kDesign.flagGlossGrowth;
    const double h = flag->Height() + kDesign.flagGlossGrowth;
    const pf::Ref<pf::Picture> gloss =
        ScaledPictureCache::scaled(flag_effect_sx(), static_cast<int>(w), static_cast<int>(h));
    if (!gloss) return;
    QRV_UI_PictureModule::drawPicture(g, gloss, a.x, a.y, pf::Variant(w), pf::Variant(h), a.alignH,
                                      a.alignV, 0, 0);
}

// For example, a centre of 50 between 10 and 70 has distances 40 and 20, so the room is 40; a
// centre outside the range gives 0.
double CellPaint::centredRoom(double centre, double left, double right) {
    return std::max(0.0, 2 * std::min(centre - left, right - centre));
}

// Infinity lets any result pass the room check when there is no box. For example, a 40-wide box
// gives a room of 38.
double CellPaint::resultRoom(const pf::Ref<pf::Picture>& scoreBox) {
    if (!scoreBox) return std::numeric_limits<double>::infinity();
    return scoreBox->Width() - 2 * kDesign.resultPadding;
}

pf::Ref<pf::Picture> CellPaint::scoreBox(const pf::String& result) {
    return result.isEmpty() ? score_box_off() : score_box_on();
}

// Both results are measured bold at the size resultSize picks, the style result() draws with,
// against the lit box even when a result is empty. For example, with a 40-wide box (room 38) and a
// widest result of 45, the width is ceil(45 + 8) = 53.
double CellPaint::scoreBoxWidth(pf::Graphics& g, const pf::String& result1,
                                const pf::String& result2) {
    const Size own = sizeOf(score_box_on());
    double widest = 0;
    for (const pf::String* r : {&result1, &result2}) {
        style(g, kDesign.result, resultSize(*r), true);
        widest = std::max(widest, g.StringWidth(*r));
    }
    if (widest <= resultRoom(score_box_on())) return own.w;
    return std::max(own.w, std::ceil(widest + 2 * kDesign.widenedResultInset));
}

// Draws a three-slice stretch. For example, w = 40 and width = 53 give wide = 53 and half = 20:
// the left 20 pixels go at x, the source column at 20 is stretched over 13 pixels at x+20, and the
// right 20 pixels go at x+33. A picture narrower than 2 pixels has no two ends and is drawn as it
// is.
void CellPaint::scoreBox(pf::Graphics& g, const pf::Ref<pf::Picture>& box, const Anchor& a,
                         double width) {
    if (!box) return;
    const int w = box->Width();
    const int h = box->Height();
    if (width <= w || w < 2) {
        picture(g, box, a);
        return;
    }
    const int wide = pf::toInt32(std::ceil(width));
    // Placed on the anchor the way a picture of that width is.
    auto anchored = [](double at, double extent, int align) {
        if (align == kEnd) return at - extent;
        if (align == kCentre) return at - extent / 2;
        return at;
    };
    const int x = pf::toInt32(anchored(a.x, wide, a.alignH));
    const int y = pf::toInt32(anchored(a.y, h, a.alignV));
    const int half = w / 2;
    g.DrawPicture(box, x, y, half, h, 0, 0, half, h);
    g.DrawPicture(box, x + half, y, wide - w, h, half, 0, 1, h);
    g.DrawPicture(box, x + wide - (w - half), y, w - half, h, half, 0, w - half, h);
}

double CellPaint::resultSize(const pf::String& result) {
    return sizeByLength(result, kDesign.resultShort, kDesign.resultSize, kDesign.resultLongSize);
}

// The style is set here, so the result does not take the text style the cell used before it.
void CellPaint::result(pf::Graphics& g, const pf::String& s, const Anchor& a, double size) {
    style(g, kDesign.result, size, true);
    plainText(g, s, a);
}

// Length is counted in characters with pf::Len, not in bytes.
double CellPaint::sizeByLength(const pf::String& s, int shortLength, double shortSize,
                               double longSize) {
    return pf::Len(s) <= shortLength ? shortSize : longSize;
}
