#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The arithmetic of a toolbar's layout, apart from any control: the row recorded at set-up, the
// toolbar's own width held at its bounds, and the placement of the row for a width change.
class QRV_UI_ToolbarLayout {
public:
    // One item of the recorded row, in left-to-right order.
    struct Item {
        int32_t offset = 0;  // its left edge minus the toolbar's, at set-up
        int32_t width = 0;   // its width at set-up
        bool flexible = false;
        bool keepSizeInsideBounds = false;
        int32_t minWidth = -1;
        int32_t maxWidth = -1;
        bool hidden = false;  // not shown: its room is free when the row runs out of room
        bool spacer = false;  // an empty separator: may narrow when the row runs out of room
    };

    struct Placement {
        int32_t left = 0;
        int32_t width = 0;
    };

    // The row laid out for a width change of delta since set-up, with the two trace texts.
    struct Row {
        std::vector<Placement> items;
        std::string offsetsTrace;
        std::string leftsTrace;
    };

    // The toolbar's own bounds and its state while held at one of them.
    struct Bounds {
        bool keepSizeInsideBounds = false;
        int32_t minWidth = -1;
        int32_t maxWidth = -1;
    };
    struct Hold {
        int32_t resizeStatus = 0;  // 0 free, -1 held at the minimum, 1 held at the maximum
        int32_t lastWinWidth = 0;
    };

    // The shares of delta for n flexible items: Floor(delta / n) each, the last takes the rest.
    static std::vector<int32_t> shares(int32_t delta, int32_t n);

    // Lays the row out for the toolbar at toolbarLeft, delta wider than at set-up. Flexible items
    // share delta within their own bounds; the others keep their widths and shift. A shrink the
    // flexible items cannot take is taken from the hidden items, then from the fixed spacers,
    // each time from the right, so that the shown items stay inside the toolbar.
    static Row layOut(const std::vector<Item>& row, int32_t toolbarLeft, int32_t delta);

    // The toolbar's own width for this run: holds it at a bound while the window goes on and
    // releases it when the window comes back. Updates hold; answers the width to set, if any.
    // After the call, hold.resizeStatus is -2 or 2 when the toolbar has just been held.
    static std::optional<int32_t> holdWidth(const Bounds& bounds, int32_t width,
                                            int32_t windowWidth, Hold& hold);

    // Whether a run with that status lays the row out (a toolbar still held is not); turns the
    // "just held" states into the held ones.
    static bool takeLayoutTurn(Hold& hold);

    // The text with more appended, kept to its last `limit` bytes (cut at a character boundary).
    static std::string appendKeepingLast(const std::string& text, const std::string& more,
                                         std::size_t limit);
};
