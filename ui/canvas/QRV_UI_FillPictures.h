#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>

#include "platform/core/Color.h"
#include "platform/core/Ref.h"
#include "platform/gui/Picture.h"

// Translucent fill pictures kept by kind (whole-pixel size, colour, mask grey), so that a fill
// drawn before is drawn again from its picture. At most maxKinds kinds and maxPixels pixels are
// kept; past either, the least recently used go first. The pictures are only ever drawn.
class QRV_UI_FillPictures {
public:
    QRV_UI_FillPictures(std::size_t maxKinds, std::size_t maxPixels);

    // The fill's picture, made on its kind's first use; nil unless the whole-pixel width and
    // height are both above 0.
    pf::Ref<pf::Picture> picture(double width, double height, pf::Color color, double transparency);

    std::size_t kinds() const { return order_.size(); }
    std::size_t pixels() const { return pixels_; }
    // The pictures made since the start.
    std::uint64_t made() const { return made_; }

    // The one the drawing helpers use.
    static QRV_UI_FillPictures& shared();

private:
    struct Kind {
        int width = 0;
        int height = 0;
        std::uint32_t rgb = 0;
        int grey = 0;
        bool operator==(const Kind&) const = default;
    };
    struct KindHash {
        std::size_t operator()(const Kind& k) const;
    };
    struct Kept {
        Kind kind;
        pf::Ref<pf::Picture> picture;
    };

    void dropLeastRecent();

    std::size_t maxKinds_;
    std::size_t maxPixels_;
    std::size_t pixels_ = 0;
    std::uint64_t made_ = 0;
    // Most recently used first.
    std::list<Kept> order_;
    std::unordered_map<Kind, std::list<Kept>::iterator, KindHash> byKind_;
};
