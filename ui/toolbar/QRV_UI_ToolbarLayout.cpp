#include "ui/toolbar/QRV_UI_ToolbarLayout.h"

#include <algorithm>
#include <cmath>

namespace {

using Item = QRV_UI_ToolbarLayout::Item;
using Placement = QRV_UI_ToolbarLayout::Placement;

int32_t floorQuotient(int32_t a, int32_t b) {
    return static_cast<int32_t>(std::floor(static_cast<double>(a) / static_cast<double>(b)));
}

// New widths for the n flexible items; an item that cannot take its share within its bounds
// hands the rest on to the flexible items after it (the last one drops it). `share` ends as what
// each took.
void takeShares(const std::vector<Item>& row, std::vector<int32_t>& share, int32_t n,
                std::vector<Placement>& items) {
    int32_t f = -1;
    for (std::size_t i = 0; i < row.size(); ++i) {
        const Item& item = row[i];
        Placement& p = items[i];
        p.width = item.width;
        if (!item.flexible) continue;
        ++f;
        int32_t width = item.width + share[static_cast<std::size_t>(f)];
        int32_t excess = 0;
        if (width < 0) {
            excess = width;
            width = 0;
        }
        if (item.keepSizeInsideBounds) {
            if (item.minWidth >= 1 && width < item.minWidth) {
                excess += width - item.minWidth;
                width = item.minWidth;
            }
            if (item.maxWidth >= 1 && width > item.maxWidth) {
                excess += width - item.maxWidth;
                width = item.maxWidth;
            }
        }
        p.width = width;
        if (excess == 0) continue;
        share[static_cast<std::size_t>(f)] -= excess;
        const int32_t m = n - f - 1;
        if (m == 0) continue;
        const int32_t each = floorQuotient(excess, m);
        for (int32_t k = f + 1; k < n - 1; ++k)
            share[static_cast<std::size_t>(k)] += each;
        share[static_cast<std::size_t>(n - 1)] += excess - (m - 1) * each;
    }
}

// What the flexible items could not give up of delta is taken from the room of the hidden items,
// then from the fixed spacers, nearest the right edge first; answers what each item gave.
std::vector<int32_t> takeFromFixed(const std::vector<Item>& row, const std::vector<int32_t>& share,
                                   int32_t delta, std::vector<Placement>& items) {
    std::vector<int32_t> given(row.size(), 0);
    int32_t missing = delta;
    for (const int32_t s : share)
        missing -= s;
    for (const bool hiddenPass : {true, false}) {
        for (std::size_t i = row.size(); i-- > 0 && missing < 0;) {
            const Item& item = row[i];
            const bool gives = hiddenPass ? item.hidden : !item.hidden && item.spacer;
            if (item.flexible || !gives) continue;
            const int32_t take = std::min(item.width, -missing);
            given[i] = -take;
            items[i].width = item.width - take;
            missing += take;
        }
    }
    return given;
}

// New left edges: each item moves by what the items to its left gained or lost.
void placeLefts(const std::vector<Item>& row, int32_t toolbarLeft,
                const std::vector<int32_t>& share, const std::vector<int32_t>& given,
                QRV_UI_ToolbarLayout::Row& out) {
    int32_t sum = 0;
    int32_t f = -1;
    for (std::size_t i = 0; i < row.size(); ++i) {
        const Item& item = row[i];
        Placement& p = out.items[i];
        p.left = toolbarLeft + item.offset + sum;
        if (item.flexible) {
            ++f;
            sum += share[static_cast<std::size_t>(f)];
        }
        sum += given[i];
        const std::string index = std::to_string(i);
        out.offsetsTrace += index + "|" + std::to_string(item.offset) + "|";
        out.leftsTrace += index + "|" + std::to_string(p.left) + "<" + std::to_string(sum) + ">";
    }
}

}  // namespace

std::vector<int32_t> QRV_UI_ToolbarLayout::shares(int32_t delta, int32_t n) {
    std::vector<int32_t> result;
    if (n <= 0) return result;
    const int32_t each = floorQuotient(delta, n);
    result.assign(static_cast<std::size_t>(n), each);
    result.back() = delta - (n - 1) * each;
    return result;
}

QRV_UI_ToolbarLayout::Row QRV_UI_ToolbarLayout::layOut(const std::vector<Item>& row,
                                                       int32_t toolbarLeft, int32_t delta) {
    Row out;
    int32_t n = 0;
    for (const Item& item : row)
        if (item.flexible) ++n;
    if (n == 0) return out;
    std::vector<int32_t> share = shares(delta, n);
    out.items.resize(row.size());
    takeShares(row, share, n, out.items);
    const std::vector<int32_t> given = takeFromFixed(row, share, delta, out.items);
    placeLefts(row, toolbarLeft, share, given, out);
    return out;
}

std::optional<int32_t> QRV_UI_ToolbarLayout::holdWidth(const Bounds& bounds, int32_t width,
                                                       int32_t windowWidth, Hold& hold) {
    std::optional<int32_t> set;
    // Keep the toolbar's own width inside its bounds, noting the window width at which it
    // reached the bound.
    if (bounds.keepSizeInsideBounds) {
        if (bounds.minWidth >= 1 && width < bounds.minWidth) {
            if (hold.resizeStatus == 0) {
                hold.resizeStatus = -2;
                hold.lastWinWidth = windowWidth - (width - bounds.minWidth);
            }
            set = bounds.minWidth;
        } else if (bounds.maxWidth >= 1 && width >= bounds.maxWidth) {
            if (hold.resizeStatus == 0) {
                hold.resizeStatus = 2;
                hold.lastWinWidth = windowWidth - (width - bounds.maxWidth);
            }
            set = bounds.maxWidth;
        }
    }
    // A held toolbar stays at its bound until the window comes back past that point.
    if (hold.resizeStatus == -1) {
        if (windowWidth < hold.lastWinWidth) {
            set = bounds.minWidth;
        } else {
            hold.resizeStatus = 0;
            set = bounds.minWidth - (hold.lastWinWidth - windowWidth);
        }
    }
    if (hold.resizeStatus == 1) {
        if (windowWidth > hold.lastWinWidth) {
            set = bounds.maxWidth;
        } else {
            hold.resizeStatus = 0;
            set = bounds.maxWidth - (hold.lastWinWidth - windowWidth);
        }
    }
    return set;
}

bool QRV_UI_ToolbarLayout::takeLayoutTurn(Hold& hold) {
    switch (hold.resizeStatus) {
        case -2:
            hold.resizeStatus = -1;
            return true;
        case 2:
            hold.resizeStatus = 1;
            return true;
        case 0:
            return true;
        default:
            return false;
    }
}

std::string QRV_UI_ToolbarLayout::appendKeepingLast(const std::string& text,
                                                    const std::string& more, std::size_t limit) {
    std::string all = text + more;
    if (all.size() <= limit) return all;
    std::size_t cut = all.size() - limit;
    // Never start inside a UTF-8 sequence.
    while (cut < all.size() && (static_cast<unsigned char>(all[cut]) & 0xC0) == 0x80)
        ++cut;
    return all.substr(cut);
}
