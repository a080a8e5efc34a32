#include "ui/toolbar/QRV_UI_ToolbarSeparator.h"

#include "assets/PictureAccessors.h"

namespace {

// The looks by style.
constexpr int32_t kDivider = 0;
constexpr int32_t kSpacer = 1;
constexpr int32_t kBackdropSkin = 2;
// Frames one above the other, drawn at their own size and centred.
constexpr int32_t kStripLayout = 0;
constexpr int32_t kResizeMode = 0;

}  // namespace

void QRV_UI_ToolbarSeparator::Initialize_PostOpen() {
    setStyle();
    QRV_UI_DeactivableBackground::Initialize_PostOpen();
}

void QRV_UI_ToolbarSeparator::setStyle() {
    switch (style) {
        case kDivider: {
            const pf::Ref<pf::Picture> picture = ToolbarSeparator_bg_Leopard();
            sourceImage(picture);
            sourceImageLayout = kStripLayout;
            resizeMode = kResizeMode;
            // A missing picture leaves the default sizes as they were.
            if (picture) {
                defaultWidth = picture->Width();
                defaultHeight = static_cast<int32_t>(picture->Height() / 2.0);
            }
            break;
        }
        case kSpacer:
            sourceImage(nullptr);
            break;
        case kBackdropSkin: {
            // The backdrop becomes the skin; without one (it was taken already) nothing changes.
            const pf::Ref<pf::Picture> picture = Backdrop();
            if (!picture) break;
            sourceImage(picture);
            setBackdrop(nullptr);
            sourceImageLayout = kStripLayout;
            resizeMode = kResizeMode;
            width(picture->Width());
            height(picture->Height());
            break;
        }
        default:
            break;
    }
}
