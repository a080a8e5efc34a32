#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Ref.h"
#include "platform/core/String.h"
#include "platform/gui/Graphics.h"
#include "platform/gui/Picture.h"
#include "ui/canvas/QRV_UI_Rect.h"

// The drawing steps that the tournament cells share. Every cell draws in a fixed style: it sets
// colour, size, bold and italic before its texts, whatever the cell before it left in the context.
// A nil picture draws nothing and measures 0 x 0.
class CellPaint {
public:
    // Alignment codes of the drawing helpers.
    static constexpr int kStart = 1;
    static constexpr int kCentre = 2;
    static constexpr int kEnd = 3;
    // What boundedText draws of a text at most: on one line, wider than a screen even at the
    // smallest text size.
    static constexpr int32_t kMostCharacters = 4096;

    struct Size {
        double w = 0;
        double h = 0;
    };
    // Where a text or picture goes: the anchor point and the alignments on it.
    struct Anchor {
        double x = 0;
        double y = 0;
        int alignH = kStart;
        int alignV = kStart;
    };

    // The picture sizes that width classes choose between.
    enum class PictureSize { Small, Medium, Large };
    static const pf::Ref<pf::Picture>& bySize(PictureSize size, const pf::Ref<pf::Picture>& small,
                                              const pf::Ref<pf::Picture>& medium,
                                              const pf::Ref<pf::Picture>& large);

    // The class a width falls in: the index of the last record whose fromWidth it reaches, 0 when
    // it reaches none (records ordered by fromWidth).
    template <class Records>
    static std::size_t classIndexOf(const Records& records, int width) {
        std::size_t result = 0;
        for (std::size_t i = 0; i < std::size(records); ++i) {
            if (width >= records[i].fromWidth) result = i;
        }
        return result;
    }

    // The rectangle cut into columns of its full height, left to right: one for each share of its
    // width, and a last one with the rest.
    static std::vector<pf::Ref<QRV_UI_Rect>> columns(const pf::Ref<QRV_UI_Rect>& r,
                                                     std::initializer_list<double> shares);

    static Size sizeOf(const pf::Ref<pf::Picture>& picture);
    // A context with an area and a rectangle with a positive size.
    static bool canDraw(const pf::Graphics& g, const pf::Ref<QRV_UI_Rect>& r);

    // Text style: colour, pixel size, bold; italic off.
    static void style(pf::Graphics& g, pf::Color colour, double size, bool bold);

    static void fill(pf::Graphics& g, const pf::Ref<QRV_UI_Rect>& r, pf::Color colour,
                     double transparency);
    // The part of r inside the context, in the whole pixels that a fill covers; r itself when it
    // lies inside. A fill of it looks the same and is made only as large as what is seen.
    static pf::Ref<QRV_UI_Rect> inContext(const pf::Graphics& g, const pf::Ref<QRV_UI_Rect>& r);
    // The detail rows' background: selected blue, else the alternate or the plain dark tint.
    static void rowBackground(pf::Graphics& g, const pf::Ref<QRV_UI_Rect>& r, bool selected,
                              bool alternate);

    // Text anchored at (x, y) with the black shadow two pixels lower.
    static void text(pf::Graphics& g, const pf::String& s, const Anchor& a, double dy = 0);
    // Text without shadow.
    static void plainText(pf::Graphics& g, const pf::String& s, const Anchor& a);
    // Text with shadow, of which at most the first kMostCharacters characters are drawn: for a
    // text read from a results file, which may be megabytes long while drawing a text costs what
    // it holds.
    static void boundedText(pf::Graphics& g, const pf::String& s, const Anchor& a);
    // What boundedText draws of a text: the text itself up to kMostCharacters characters.
    static pf::String bounded(const pf::String& s);
    // The text's first `characters` characters (the whole of a shorter text); of a long text only
    // the bytes they can take are read.
    static pf::String startOf(const pf::String& s, int32_t characters);
    // Text with shadow that stays within maxWidth: drawn at the current size when it fits, else at
    // the largest smaller size that fits, else at the smallest size and shortened with an ellipsis.
    static void fittedText(pf::Graphics& g, const pf::String& s, const Anchor& a, double maxWidth);
    // What fittedText draws: the text, shortened when even the smallest size is too wide (a text
    // of more characters than maxWidth has pixels, or than kMostCharacters, always is: its start
    // at the largest size up to the current one where that start fits, or at the smallest); the
    // context is left at the size chosen.
    static pf::String fit(pf::Graphics& g, const pf::String& s, double maxWidth);

    // The picture at its own size.
    static void picture(pf::Graphics& g, const pf::Ref<pf::Picture>& p, const Anchor& a);
    // The picture stretched over the rectangle (top-left anchored), scaled once per size.
    static void stretched(pf::Graphics& g, const pf::Ref<pf::Picture>& p,
                          const pf::Ref<QRV_UI_Rect>& r);
    // A flag at its own size and the flag gloss over it, one pixel larger on every side, at the
    // same anchor and alignment.
    static void flag(pf::Graphics& g, const pf::Ref<pf::Picture>& flag, const Anchor& a);

    // The widest text centred on `centre` that stays between left and right (0 when none).
    static double centredRoom(double centre, double left, double right);
    // How wide a result may be on its score box: the box's width less a pixel each side; without a
    // box, any width.
    static double resultRoom(const pf::Ref<pf::Picture>& scoreBox);
    // The score box under a result: lit with a result, dark without.
    static pf::Ref<pf::Picture> scoreBox(const pf::String& result);
    // The width of a match's two score boxes: the picture's own while both results fit in its
    // result room, else as wide as the wider result drawn whole with a few pixels each side.
    // Leaves the context's text style changed.
    static double scoreBoxWidth(pf::Graphics& g, const pf::String& result1,
                                const pf::String& result2);
    // A score box `width` wide at the anchor: the picture itself at its own width or less, else
    // its two ends with its middle column stretched between them.
    static void scoreBox(pf::Graphics& g, const pf::Ref<pf::Picture>& box, const Anchor& a,
                         double width);
    // A result's text size: 16 for up to two characters, 11 for longer ones.
    static double resultSize(const pf::String& result);
    // A result on its score box: black, bold, at `size`, without shadow, never shortened.
    static void result(pf::Graphics& g, const pf::String& s, const Anchor& a, double size);
    // shortSize for a text of at most shortLength characters, else longSize.
    static double sizeByLength(const pf::String& s, int shortLength, double shortSize,
                               double longSize);

    // The smallest text size a fitted text shrinks to.
    static constexpr double kMinTextSize = 8;
    // How far below a text its shadow falls.
    static constexpr double kShadowDrop = 2;
};

// The alignment codes by short names, for the cells' design tables: `using namespace CellAlign;`.
namespace CellAlign {
constexpr int kS = CellPaint::kStart;
constexpr int kC = CellPaint::kCentre;
constexpr int kE = CellPaint::kEnd;
}  // namespace CellAlign
