#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/String.h"

namespace pf {

class FolderItem;
class Graphics;
class RGBSurface;
namespace detail {
class NativeBridge;
}

// A bitmap: a colour plane and an optional grey mask (0 opaque, 255 transparent; grey levels in
// between blend). Drawing a picture applies its mask. Shared by reference.
class Picture : public Object {
    struct Tag {};

public:
    // The pixels, shared with the picture's drawing contexts.
    struct Plane;
    struct Size {
        int width = 0;
        int height = 0;
    };
    // Through create() and open().
    Picture(Tag, std::shared_ptr<Plane> plane, int depth, bool isMask);

    // A new white picture; nil when the size is below 1 or the memory cannot be had. The depth
    // (32, 24, 16) is kept as a number; the plane is always 32-bit.
    static Ref<Picture> create(int width, int height, int depth = 32);
    // create() for a picture made ahead on a thread of its own: between bands of its fill, the
    // processor goes to any thread waiting for it. A long fill on a processor otherwise holds
    // back for milliseconds a thread woken there, such as the display server answering the
    // window's thread.
    static Ref<Picture> createGivingWay(int width, int height);
    // Rows filled, or decoded ahead, between two chances for waiting threads to run.
    static constexpr int kGivingWayRows = 16;
    // The picture in a PNG, GIF or JPEG file; nil when it is missing or no readable picture. The
    // file's transparency becomes the mask (mask = 255 - alpha).
    static Ref<Picture> open(const FolderItem& file);

    ~Picture() override;

    int Width() const;
    int Height() const;
    int Depth() const { return depth_; }

    // The drawing context of this picture: the same object on every call, so its state persists.
    Ref<pf::Graphics> Graphics();

    // The mask: nil when there is none and `create` is false; with `create`, a new all-opaque
    // (black) mask when there is none. A mask has no mask of its own.
    Ref<Picture> Mask(bool create = true);

    // A new picture of this one scaled smoothly to width x height, its mask scaled with it; nil
    // when the size is below 1.
    Ref<Picture> scaled(int width, int height) const;

    // Direct access to the pixels; nil for a picture of a depth below 16 (a mask always has one).
    Ref<pf::RGBSurface> RGBSurface();

    // Writes the picture, mask applied as alpha, as a PNG file (tests and tools).
    bool saveAsPng(const String& path) const;

    // The picture drawn whole into a new picture of each size, as DrawPicture(picture, 0, 0, w,
    // h, 0, 0, Width(), Height()) on the new picture's context draws it; nil for a size below 1.
    // A large JPEG picture whose pixels are not in memory makes them all in one read of its file,
    // without reading its whole pixels into memory.
    static std::vector<Ref<Picture>> drawnAt(const Ref<Picture>& picture,
                                             const std::vector<Size>& sizes);
    // drawnAt's pictures, the file decoded on a worker thread meanwhile when drawnAt would read
    // them from it (nothing of the picture is shared with that thread); made at once otherwise.
    struct DrawnAhead {
        // Gives the pictures, waiting for the decode if need be; on the thread that paints.
        std::function<std::vector<Ref<Picture>>()> take;
        // Whether take() gives them without waiting.
        std::function<bool()> ready;
    };
    static DrawnAhead drawnAtAhead(const Ref<Picture>& picture, const std::vector<Size>& sizes);
    // Waits until every decode drawnAtAhead started is through (a process that ends without its
    // windows' end, as when the display is gone, must not end under them).
    static void waitForDrawsAhead();

    // A large opaque picture read from a file and only ever drawn keeps its pixels in memory only
    // while it is in use: they are let go a while (2 s) after its last drawing and read again from
    // the file when it is drawn next. A large JPEG file is not read at all when it is opened,
    // only its size. Whether its pixels are in memory now; the delay (tests; 0 or below restores
    // 2 s).
    bool pixelsInMemory() const;
    static void setReleaseDelay(int ms);

private:
    friend class detail::NativeBridge;

    // The file copies are read from by scanlines (a large JPEG whose pixels are not in memory);
    // empty otherwise.
    String scanlineFile() const;
    static Ref<Picture> made(int width, int height, int depth, bool givingWay);

    std::shared_ptr<Plane> plane_;
    Ref<pf::Graphics> graphics_;
    Ref<Picture> mask_;
    int depth_;
    bool isMask_;
};

// A picture's pixels, read and written one by one without a drawing context.
class RGBSurface : public Object {
public:
    explicit RGBSurface(std::shared_ptr<Picture::Plane> plane);

    // Black outside the picture; a mask's pixels are greys.
    Color Pixel(int x, int y) const;
    // Nothing happens outside the picture; a mask keeps the colour's grey.
    void setPixel(int x, int y, Color c);
    // Every pixel of `source`, as setPixel of each of them would leave them; false, and nothing
    // changed, when the sizes differ.
    bool setPixels(const RGBSurface& source);

private:
    std::shared_ptr<Picture::Plane> plane_;
};

}  // namespace pf
