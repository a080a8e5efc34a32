#include "tournament_views/TextLines.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "platform/core/Utf8.h"

namespace {

struct Range {
    char32_t from;
    char32_t to;
};

struct TextLinesDesign {
    // Spaces a line breaks at between words (dropped at the break), the line and paragraph
    // separators drawn as blanks among them; a time breaks at the no-break ones as well.
    std::array<char32_t, 4> wordSpaces{U' ', U'\u3000', U'\u2028', U'\u2029'};
    std::array<char32_t, 4> timeSpaces{U' ', U'\u00A0', U'\u202F', U'\u3000'};
    // A line may end after a hyphen.
    std::array<char32_t, 2> hyphens{U'-', U'\u2010'};
    // Ideographs and kana: a line may break between two of them.
    std::array<Range, 4> ideographs{
        {{0x3040, 0x30FF}, {0x3400, 0x4DBF}, {0x4E00, 0x9FFF}, {0xF900, 0xFAFF}}};
    // The zeros of the decimal digits of the scripts that write times with their own digits.
    std::array<char32_t, 18> digitZeros{0x0030, 0x0660, 0x06F0, 0x0966, 0x09E6, 0x0A66,
                                        0x0AE6, 0x0B66, 0x0BE6, 0x0C66, 0x0CE6, 0x0D66,
                                        0x0E50, 0x0ED0, 0x0F20, 0x1040, 0x17E0, 0xFF10};
};
constexpr TextLinesDesign kDesign;

template <class List>
bool isIn(const List& list, char32_t c) {
    return std::find(list.begin(), list.end(), c) != list.end();
}

bool isIdeograph(char32_t c) {
    return std::any_of(kDesign.ideographs.begin(), kDesign.ideographs.end(),
                       [c](const Range& r) { return c >= r.from && c <= r.to; });
}

bool isDigit(char32_t c) {
    return std::any_of(kDesign.digitZeros.begin(), kDesign.digitZeros.end(),
                       [c](char32_t zero) { return c >= zero && c <= zero + 9; });
}

// One character of a text: its code point and where its bytes start.
struct Char {
    char32_t cp;
    std::size_t at;
};

std::vector<Char> charsOf(std::string_view s) {
    std::vector<Char> out;
    const char* begin = s.data();
    const char* end = begin + s.size();
    for (const char* p = begin; p < end;) {
        char32_t cp = 0;
        const std::size_t n = pf::utf8::decode(p, end, cp);
        out.push_back({cp, static_cast<std::size_t>(p - begin)});
        p += n;
    }
    return out;
}

// The split before character `end` and from character `start` (end <= start), at their bytes: the
// characters between are the dropped spaces. None when either line would be empty.
void addSplit(std::vector<TextLines::Split>& out, const std::vector<Char>& c, std::size_t end,
              std::size_t start) {
    if (end == 0 || start >= c.size()) return;
    out.push_back({c[end].at, c[start].at});
}

std::vector<TextLines::Split> wordSplits(const std::vector<Char>& c) {
    std::vector<TextLines::Split> out;
    for (std::size_t i = 1; i < c.size(); ++i) {
        if (isIn(kDesign.wordSpaces, c[i].cp)) {
            if (isIn(kDesign.wordSpaces, c[i - 1].cp)) continue;
            std::size_t next = i;
            while (next < c.size() && isIn(kDesign.wordSpaces, c[next].cp))
                ++next;
            addSplit(out, c, i, next);
        } else if (isIn(kDesign.wordSpaces, c[i - 1].cp)) {
            continue;
        } else if (isIdeograph(c[i - 1].cp) && isIdeograph(c[i].cp)) {
            addSplit(out, c, i, i);
        } else if (i >= 2 && isIn(kDesign.hyphens, c[i - 1].cp) &&
                   !isIn(kDesign.wordSpaces, c[i - 2].cp)) {
            // The hyphen stays at the end of the first line.
            addSplit(out, c, i, i);
        }
    }
    return out;
}

// The clock runs from the first digit to the last; the day period stands before or after it.
std::vector<TextLines::Split> dayPeriodSplits(const std::vector<Char>& c) {
    std::vector<TextLines::Split> out;
    std::size_t first = c.size();
    std::size_t last = 0;
    for (std::size_t i = 0; i < c.size(); ++i) {
        if (!isDigit(c[i].cp)) continue;
        first = std::min(first, i);
        last = i;
    }
    if (first == c.size()) return out;
    const auto space = [&](std::size_t i) { return isIn(kDesign.timeSpaces, c[i].cp); };
    // Before the clock: the period ends where the spaces before the first digit begin.
    std::size_t end = first;
    while (end > 0 && space(end - 1))
        --end;
    addSplit(out, c, end, first);
    // After the clock: the period starts after the spaces that follow the last digit.
    std::size_t start = last + 1;
    while (start < c.size() && space(start))
        ++start;
    addSplit(out, c, last + 1, start);
    return out;
}

// Whether the text has more than `most` characters; reads no further than that.
bool longerThan(std::string_view s, double most) {
    const char* p = s.data();
    const char* end = p + s.size();
    for (double count = 1; p < end; ++count) {
        if (count > most) return true;
        char32_t cp = 0;
        p += pf::utf8::decode(p, end, cp);
    }
    return false;
}

// The widths of a split's two lines.
struct Widths {
    double first = 0;
    double second = 0;
};

// The split whose wider line is the narrowest, and that line's width.
struct Narrowest {
    std::size_t index = 0;
    double width = 0;
};

// From one split to the next the first line widens and the second narrows: the narrowest split is
// one of the two around the first whose first line is as wide as its second, which a few measures
// find however many splits the text has. Takes at least one split.
Narrowest narrowest(pf::Graphics& g, const pf::String& s,
                    const std::vector<TextLines::Split>& splits) {
    std::vector<std::optional<Widths>> measured(splits.size());
    const auto widths = [&](std::size_t k) {
        if (!measured[k]) {
            measured[k] =
                Widths{g.StringWidth(splits[k].first(s)), g.StringWidth(splits[k].second(s))};
        }
        return *measured[k];
    };
    std::size_t lo = 0;
    std::size_t hi = splits.size();
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        const Widths w = widths(mid);
        if (w.first >= w.second) {
            hi = mid;
        } else {
            lo = mid + 1;
        }
    }
    // In text order, the first of equal widths.
    std::optional<Narrowest> best;
    for (std::size_t k = lo == 0 ? 0 : lo - 1; k <= lo && k < splits.size(); ++k) {
        const Widths w = widths(k);
        const double wider = std::max(w.first, w.second);
        if (!best || wider < best->width) best = Narrowest{k, wider};
    }
    return *best;
}

// The width at g's size of the longest spaces that a break drops: the two lines together are about
// as wide as the text less them.
double widestDropped(pf::Graphics& g, const pf::String& s,
                     const std::vector<TextLines::Split>& splits) {
    std::size_t from = 0;
    std::size_t bytes = 0;
    for (const TextLines::Split& split : splits) {
        if (split.start - split.end <= bytes) continue;
        from = split.end;
        bytes = split.start - split.end;
    }
    return bytes == 0 ? 0 : g.StringWidth(pf::String(s.view().substr(from, bytes)));
}

}  // namespace

pf::String TextLines::Split::first(const pf::String& s) const {
    return pf::String(s.view().substr(0, end));
}

pf::String TextLines::Split::second(const pf::String& s) const {
    return pf::String(s.view().substr(start));
}

std::vector<TextLines::Split> TextLines::splits(const pf::String& s, Breaks breaks) {
    const std::vector<Char> c = charsOf(s.view());
    return breaks == Breaks::Words ? wordSplits(c) : dayPeriodSplits(c);
}

TextLines TextLines::fit(pf::Graphics& g, const pf::String& s, Breaks breaks, double maxWidth,
                         double maxHeight, double size, double minSize) {
    // A text read from a file may be megabytes long, and measuring costs what it holds: no script
    // draws a character narrower than a pixel, so a text of more characters than two lines have
    // pixels fits in no size and is not measured.
    if (longerThan(s.view(), 2 * maxWidth)) return {};
    const std::vector<Split> candidates = splits(s, breaks);
    const double lines = candidates.empty() ? 1 : 2;
    bool measured = false;
    for (double at = size;; at -= 1) {
        g.setTextSize(at);
        const double lineHeight = g.TextHeight();
        // Text widths grow about in proportion to the size: a width scaled to the smallest size
        // tells whether any smaller size can do.
        const double toSmallest = std::min(1.0, minSize / at);
        if (lineHeight <= maxHeight) {
            const double width = g.StringWidth(s);
            if (width <= maxWidth) return {{s}, at};
            // Even at the smallest size wider than its lines twice over (the spaces a break drops
            // left out): no size can do, no search is worth it.
            if (!measured &&
                (width - widestDropped(g, s, candidates)) * toSmallest > 2 * lines * maxWidth) {
                break;
            }
            measured = true;
            if (2 * lineHeight <= maxHeight && !candidates.empty()) {
                const Narrowest best = narrowest(g, s, candidates);
                const Split& split = candidates[best.index];
                if (best.width <= maxWidth) return {{split.first(s), split.second(s)}, at};
                // Twice too wide even at the smallest size: no smaller size can do.
                if (best.width * toSmallest > 2 * maxWidth) break;
            }
        }
        if (at - 1 < minSize) break;
    }
    return {};
}

TextLines TextLines::shortened(pf::Graphics& g, const pf::String& s, double maxWidth, double size) {
    g.setTextSize(size);
    const pf::String shown = CellPaint::fit(g, s, maxWidth);
    return {{shown}, g.TextSize()};
}

void TextLines::draw(pf::Graphics& g, const CellPaint::Anchor& a) const {
    g.setTextSize(size);
    const double lineHeight = g.TextHeight();
    const double n = static_cast<double>(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const double k = static_cast<double>(i);
        // Where line i stands from the anchor: the block's top, middle or bottom is there.
        double dy = k * lineHeight;
        if (a.alignV == CellPaint::kCentre) dy = (k - (n - 1) / 2) * lineHeight;
        if (a.alignV == CellPaint::kEnd) dy = (k - (n - 1)) * lineHeight;
        CellPaint::text(g, lines[i], a, dy);
    }
}
