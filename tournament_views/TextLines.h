#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/String.h"
#include "platform/gui/Graphics.h"
#include "tournament_views/CellPaint.h"

// A text fitted whole into a room of a width and a height: on one line, or broken into two, at
// the largest text size from a start size down to a smallest one.
class TextLines {
public:
    // Where a text may break into two lines.
    enum class Breaks {
        // Between words: at a space (a line or paragraph separator is one), after a hyphen,
        // between two ideographs.
        Words,
        // Between the clock and its day period: "6:45" and "PM", "오후" and "6:45".
        DayPeriod,
    };
    // Where a text breaks, as byte offsets into it: the first line ends before `end`, the second
    // starts at `start`; the spaces between are dropped.
    struct Split {
        std::size_t end = 0;
        std::size_t start = 0;
        pf::String first(const pf::String& s) const;
        pf::String second(const pf::String& s) const;
    };
    // Every way the text breaks into two lines, in text order.
    static std::vector<Split> splits(const pf::String& s, Breaks breaks);

    // At each whole size from `size` down to `minSize`, in g's style: the text on one line when it
    // fits, else on the two lines of the split whose wider line is the narrowest, when they fit.
    // No lines when nothing fits, as for a text of more characters than the two lines have
    // pixels across. Leaves g at the last size tried.
    static TextLines fit(pf::Graphics& g, const pf::String& s, Breaks breaks, double maxWidth,
                         double maxHeight, double size, double minSize);
    // The text on one line from `size`, shrunk and at last shortened as CellPaint::fit does.
    static TextLines shortened(pf::Graphics& g, const pf::String& s, double maxWidth, double size);

    bool fits() const { return !lines.empty(); }
    // The lines at `size` one line height apart, each aligned on the anchor's x and the block on
    // its y as the anchor says, with the black shadow. Leaves g at `size`.
    void draw(pf::Graphics& g, const CellPaint::Anchor& a) const;

    std::vector<pf::String> lines;
    double size = 0;
};
