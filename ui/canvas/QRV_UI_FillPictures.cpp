/*
 * Caches translucent fill pictures in a least-recently-used store bounded by a count of kinds and
 * by a total of pixels. picture reduces its arguments to a Kind key and looks it up in byKind_. On
 * a hit it moves that node to the front of order_. On a miss it asks the picture module for a new
 * picture, counts it in made_, then drops entries from the back of order_ until the new one fits.
 * order_ and byKind_ hold the same kinds, and pixels_ holds the sum of their widths times heights,
 * so dropLeastRecent updates all three together.
 */
#include "ui/canvas/QRV_UI_FillPictures.h"

#include "platform/core/Number.h"
#include "ui/canvas/QRV_UI_PictureModule.h"

namespace {

struct FillPicturesValues {
    // Multiplies a transparency in 0..1 into the mask grey stored in the key, the same scale the
    // picture module uses.
    double greyScale = 255.0;
    // Every fill of every page at the largest window, with room to spare.
    std::size_t sharedKinds = 256;
    // 16 Mi pixels: 64 MiB of colour and as much of mask at most.
    std::size_t sharedPixels = std::size_t{1} << 24;
};
const FillPicturesValues kValues;

}  // namespace

std::size_t QRV_UI_FillPictures::KindHash::operator()(const Kind& k) const {
    // Starts from the colour value with the grey shifted up by 24 bits, then folds in width and
    // height by multiplying by 1000003 and xoring each in.
    std::size_t h = static_cast<std::size_t>(k.rgb) | (static_cast<std::size_t>(k.grey) << 24);
    h = h * 1000003u ^ static_cast<std::size_t>(k.width);
    h = h * 1000003u ^ static_cast<std::size_t>(k.height);
    return h;
}

QRV_UI_FillPictures::QRV_UI_FillPictures(std::size_t maxKinds, std::size_t maxPixels)
    : maxKinds_(maxKinds), maxPixels_(maxPixels) {}

QRV_UI_FillPictures& QRV_UI_FillPictures::shared() {
    static QRV_UI_FillPictures fills(kValues.sharedKinds, kValues.sharedPixels);
    return fills;
}

pf::Ref<pf::Picture> QRV_UI_FillPictures::picture(double width, double height, pf::Color color,
                                                  double transparency) {
    // The negated test also rejects NaN sizes.
    if (!(width > 0 && height > 0)) return nullptr;
    // The key holds whole pixels and the grey, so 10.7 x 4.2 at transparency 0.5 shares the entry
    // of 10 x 4 at grey 127.
    const Kind kind{pf::toInt32(width), pf::toInt32(height), color.value(),
                    pf::toInt32(transparency * kValues.greyScale)};
    if (auto found = byKind_.find(kind); found != byKind_.end()) {
        // Splice moves the node without invalidating the iterator kept in byKind_.
        order_.splice(order_.begin(), order_, found->second);
        return found->second->picture;
    }
    pf::Ref<pf::Picture> p =
        QRV_UI_PictureModule::getPictureWithColorAndAlpha(width, height, color, transparency);
    // A failed creation is not cached, so the next call tries again.
    if (!p) return nullptr;
    ++made_;
    const std::size_t size =
        static_cast<std::size_t>(kind.width) * static_cast<std::size_t>(kind.height);
    // A picture larger than the whole bound is drawn but not kept.
    if (maxKinds_ == 0 || size > maxPixels_) return p;
    // Drops the oldest entries until one more kind fits under maxKinds_ and its pixels fit under
    // maxPixels_. For example, with 100 allowed, entries of 30 (oldest) and 60, and 20 arriving,
    // this drops the 30 and stops at 80.
    while (!order_.empty() && (order_.size() >= maxKinds_ || pixels_ + size > maxPixels_))
        dropLeastRecent();
    order_.push_front({kind, p});
    // This iterator to the front node stays valid until dropLeastRecent erases that node.
    byKind_.emplace(kind, order_.begin());
    pixels_ += size;
    return p;
}

void QRV_UI_FillPictures::dropLeastRecent() {
    // order_ must not be empty here; the caller's loop checks that.
    const Kept& last = order_.back();
    pixels_ -=
        static_cast<std::size_t>(last.kind.width) * static_cast<std::size_t>(last.kind.height);
    // The map entry is erased before pop_back because last refers to the node being removed.
    byKind_.erase(last.kind);
    order_.pop_back();
}
