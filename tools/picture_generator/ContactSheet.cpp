/*
 * Lays named pictures out in wrapped rows on a fixed-width sheet and paints them. compose first
 * measures and places every tile, which yields the sheet's height, then paints each tile's
 * swatches, picture and label in a second pass.
 */
#include "tools/picture_generator/ContactSheet.h"

#include <QPainter>
#include <algorithm>

#include "tools/picture_generator/Shapes.h"
#include "tools/picture_generator/Theme.h"

namespace picgen {
namespace {

struct SheetDesign {
    int width;
    int margin;
    int gap;
    int labelHeight;
    int labelSize;
    int maxPicture;  // larger pictures are shown reduced to this width
    QColor background;
    QColor chromeSwatch;
    QColor tableSwatch;
    QColor label;
};
constexpr SheetDesign kSheet{.width = 2000,
                             .margin = 16,
                             .gap = 14,
                             .labelHeight = 16,
                             .labelSize = 10,
                             .maxPicture = 640,
                             .background = theme::rgb(0x16191d),
                             .chromeSwatch = theme::kChromeBottom,
                             .tableSwatch = theme::rgb(0x0c0e12),
                             .label = theme::rgb(0xbec4cc)};

// Magnifies by zoom with nearest-neighbour sampling unless that would pass maxPicture; then it
// scales smoothly to that width, keeping the aspect, so a 200-wide picture at zoom 4 (800) comes
// out 640 wide.
QImage shown(const QImage& image, int zoom) {
    if (image.width() * zoom > kSheet.maxPicture)
        return image.scaledToWidth(kSheet.maxPicture, Qt::SmoothTransformation);
    return image.scaled(image.size() * zoom, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

}  // namespace

QImage ContactSheet::compose(const std::vector<Item>& items, int zoom) {
    zoom = std::max(1, zoom);
    // Lay the tiles out in rows first, to know the sheet's height.
    struct Tile {
        QImage picture;
        QString name;
        QPoint at;
        bool twoSwatches;
    };
    std::vector<Tile> tiles;
    int x = kSheet.margin, y = kSheet.margin, rowHeight = 0;
    for (const Item& item : items) {
        // Pictures whose image has an alpha channel get a second swatch, in the table colour,
        // beside the chrome one.
        Tile tile{shown(item.image, zoom), item.name, {}, item.image.hasAlphaChannel()};
        const int swatchPad = 4;
        // Width is the picture plus 4 pixels of padding on each side of each swatch, or the label
        // plus 4 if that is wider; a 64-wide picture on two swatches takes 2 * 64 + 4 * 4 = 144.
        const int w = std::max(
            tile.picture.width() * (tile.twoSwatches ? 2 : 1) +
                swatchPad * (tile.twoSwatches ? 4 : 2),
            QFontMetrics(Shapes::font(kSheet.labelSize, false)).horizontalAdvance(item.name) + 4);
        const int h = tile.picture.height() + 2 * swatchPad + kSheet.labelHeight;
        // Wraps when the tile would pass the right margin, but never before a row's first tile, so
        // a tile wider than the sheet still gets a row of its own.
        if (x + w > kSheet.width - kSheet.margin && x > kSheet.margin) {
            x = kSheet.margin;
            y += rowHeight + kSheet.gap;
            rowHeight = 0;
        }
        tile.at = QPoint(x, y);
        tiles.push_back(tile);
        x += w + kSheet.gap;
        rowHeight = std::max(rowHeight, h);
    }
    // With no items this leaves only the two margins, a sheet 32 pixels high.
    const int height = y + rowHeight + kSheet.margin;

    QImage sheet(kSheet.width, height, QImage::Format_RGB32);
    sheet.fill(kSheet.background);
    QPainter p(&sheet);
    p.setFont(Shapes::font(kSheet.labelSize, false));
    for (const Tile& tile : tiles) {
        const int pad = 4;
        QPoint at = tile.at;
        const QSize box = tile.picture.size() + QSize(2 * pad, 2 * pad);
        p.fillRect(QRect(at, box), kSheet.chromeSwatch);
        p.drawImage(at + QPoint(pad, pad), tile.picture);
        int labelWidth = box.width();
        if (tile.twoSwatches) {
            const QPoint second = at + QPoint(box.width(), 0);
            p.fillRect(QRect(second, box), kSheet.tableSwatch);
            p.drawImage(second + QPoint(pad, pad), tile.picture);
            labelWidth *= 2;
        }
        p.setPen(kSheet.label);
        // The label box is at least 400 wide, so a label can run past a narrow tile.
        p.drawText(
            QRect(at.x(), at.y() + box.height(), std::max(labelWidth, 400), kSheet.labelHeight),
            Qt::AlignLeft | Qt::AlignVCenter, tile.name);
    }
    p.end();
    return sheet;
}

}  // namespace picgen
