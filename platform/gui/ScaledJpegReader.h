#pragma once

#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/String.h"
#include "platform/gui/Picture.h"

namespace pf {

// Reads a JPEG file straight to the sizes it is drawn at. Each picture it gives holds what drawing
// the whole decoded file into a new picture of that size gives (Graphics::DrawPicture from the
// whole source to the whole target), pixel for pixel. A baseline colour JPEG is decoded once, by
// scanlines, for all the sizes together: only the rows and columns the painter picks are kept,
// never the whole picture. Anything else (progressive, grey, CMYK, a damaged file) is decoded
// whole and scaled by the painter.
class ScaledJpegReader {
public:
    using Size = Picture::Size;

    explicit ScaledJpegReader(String path);

    // One picture per size, in their order; nil for a size below 1 and all nil when the file
    // cannot be read at all.
    std::vector<Ref<Picture>> read(const std::vector<Size>& sizes);

    // read() in three steps, for a decode on a worker thread: plan() reads the file's header and
    // makes the painter's maps, finish() hands the pictures out (both on the thread that paints);
    // decodeInto() makes the pictures and reads the file into them, on any thread, between the
    // two (it paints nothing). finish() falls back to the whole decode when the decode did not
    // serve. `sideBySide`: the pictures are made on threads of their own, for a decode ahead
    // that something waits for (each thread's memory stays with it, so not for every size); the
    // decode and the pictures' fills then give way to waiting threads between bands of rows.
    struct Plan;
    std::shared_ptr<Plan> plan(const std::vector<Size>& sizes);
    static bool decodeInto(Plan& plan, bool sideBySide = false);
    std::vector<Ref<Picture>> finish(Plan& plan, bool decoded);

    // Whether the last read decoded by scanlines (false: it fell back to a whole decode).
    bool streamed() const { return streamed_; }

    enum class Axis { Across, Down };
    // Which source column (Across) or row (Down) the painter takes for each of `to` target
    // positions when it scales `from` of them to `to`: found by scaling a strip of numbered
    // pixels (from x 1, or 1 x from) the way a scaled copy is drawn.
    static std::vector<int> painterMap(int from, int to, Axis axis);

private:
    String path_;
    bool streamed_ = false;
};

}  // namespace pf
