/*
 * Draws sample table cells in one fixed look and fills a table with them in repeating groups.
 * drawView sets text size and colour, then draws either a section band with a bold "Section N" at
 * the left, or a row's backgrounds with a plain "Row N" at the left and a bold pair of remainders
 * at the right. fillSampleTable decides from each index whether that cell is a spacer, a section
 * or a row.
 */
#include "tests/support/SampleCells.h"

#include "platform/core/Number.h"
#include "ui/canvas/QRV_UI_PictureModule.h"

namespace viewstest {

namespace {

// Colours go with their transparencies into fillRectWithColorAndAlpha, and inset is the horizontal
// distance of the text from the rect's edges.
struct Look {
    pf::Color text;
    pf::Color shadow;
    pf::Color section;
    double sectionTransparency;
    pf::Color alternate;
    double alternateTransparency;
    pf::Color selection;
    double selectionTransparency;
    double textSize;
    double inset;
    int spacerHeight;
    int rowsPerGroup;
};
const Look kLook{pf::Color(0xFFFFFF),
                 pf::Color(0x000000),
                 pf::Color(0x203040),
                 0.3,
                 pf::Color(0xFFFFFF),
                 0.85,
                 pf::Color(0x0000E1),
                 0.85,
                 14,
                 12,
                 4,
                 6};

}  // namespace

void SampleCell::drawView(pf::Graphics& g, const pf::Ref<QRV_UI_Rect>& r) {
    // An empty context or an empty rect draws nothing at all.
    if (g.Width() < 1 || g.Height() < 1 || r->w <= 0 || r->h <= 0) return;
    using namespace QRV_UI_PictureModule;
    g.setTextSize(kLook.textSize);
    g.setForeColor(kLook.text);
    const pf::Variant shadow(kLook.shadow);
    // A cellType of 1 draws the section look and returns before any row background or selection.
    if (cellType == 1) {
        fillRectWithColorAndAlpha(g, r, kLook.section, kLook.sectionTransparency);
        g.setBold(true);
        drawString(g, "Section " + pf::Str(number_), r->x_min() + kLook.inset, r->y_med(), 1, 2, 0,
                   0, shadow, 0, 2);
        return;
    }
    if (alternateBackground) {
        fillRectWithColorAndAlpha(g, r, kLook.alternate, kLook.alternateTransparency);
    }
    // The selection is filled after the alternate background, so it lies on top of it.
    if (selected) fillRectWithColorAndAlpha(g, r, kLook.selection, kLook.selectionTransparency);
    g.setBold(false);
    drawString(g, "Row " + pf::Str(number_), r->x_min() + kLook.inset, r->y_med(), 1, 2, 0, 0,
               shadow, 0, 2);
    g.setBold(true);
    // The text is anchored at the right edge minus the inset; number 7 gives "3 - 1" (7 % 4 = 3, 7
    // % 3 = 1).
    drawString(g, pf::Str(number_ % 4) + " - " + pf::Str(number_ % 3), r->x_max() - kLook.inset,
               r->y_med(), 3, 2, 0, 0, shadow, 0, 2);
}

void fillSampleTable(QRV_UI_ScrollViewTable& table, int count) {
    // A group is 6 + 2 = 8 cells: place 0 is a spacer, place 1 a section and places 2 to 7 are
    // rows. Index 9 has place 1, so it becomes section 9 / 8 + 1 = 2. Rows take the overall index
    // as their number.
    const int group = kLook.rowsPerGroup + 2;
    for (int i = 0; i < count; ++i) {
        const int place = i % group;
        if (place == 0) {
            auto spacer = pf::make<QRV_UI_TableCellView>();
            spacer->setHeight(kLook.spacerHeight);
            table.addItem(spacer);
        } else if (place == 1) {
            table.addSection(pf::make<SampleCell>(i / group + 1));
        } else {
            table.addRow(pf::make<SampleCell>(i));
        }
    }
}

}  // namespace viewstest
