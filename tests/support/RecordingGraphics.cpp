/*
 * Builds a picture plus a drawing context over its plane that appends every drawing call to a log,
 * then reads that log back: all of it, filtered by operation name, or as one text line per call.
 * The log is held through a shared pointer that is also handed to the context, so calls made
 * through g() appear in calls() and lines().
 */
#include "tests/support/RecordingGraphics.h"

#include <cstring>

namespace pf::testsupport {

RecordingGraphics::RecordingGraphics(int width, int height)
    : picture_(Picture::create(width, height)), log_(std::make_shared<std::vector<Call>>()) {
    // When Picture::create yields null, the context is still made, with a null plane but the same
    // log.
    graphics_ = detail::NativeBridge::recordingGraphics(
        picture_ ? detail::NativeBridge::plane(*picture_) : nullptr, log_);
}

std::vector<RecordingGraphics::Call> RecordingGraphics::calls(const std::string& op) const {
    std::vector<Call> out;
    for (const Call& c : *log_) {
        // The std::string is compared with the C string op by content, so a match is exact and
        // case-sensitive.
        if (op == c.op) out.push_back(c);
    }
    return out;
}

std::string RecordingGraphics::line(const Call& c) {
    const auto pair = [](int a, int b, const char* sep) {
        return std::to_string(a) + sep + std::to_string(b);
    };
    const auto signedNum = [](int v) { return (v >= 0 ? "+" : "") + std::to_string(v); };
    std::string s = c.op;
    s += " " + pair(c.x, c.y, ",");
    // The op is a C string, so strcmp compares text. DrawLine shows its extent as signed offsets
    // (width 4, height 0 gives "+4,+0"), other ops as "WxH", and DrawPicture adds its source
    // rectangle.
    if (std::strcmp(c.op, "DrawString") == 0) {
        s += " \"" + std::string(c.text.c_str()) + "\"";
    } else if (std::strcmp(c.op, "DrawLine") == 0) {
        s += " " + signedNum(c.width) + "," + signedNum(c.height);
    } else {
        s += " " + pair(c.width, c.height, "x");
    }
    if (std::strcmp(c.op, "DrawPicture") == 0) {
        s += " <- " + pair(c.srcX, c.srcY, ",") + " " + pair(c.srcWidth, c.srcHeight, "x");
    }
    return s;
}

std::vector<std::string> RecordingGraphics::lines() const {
    std::vector<std::string> out;
    for (const Call& c : *log_)
        out.push_back(line(c));
    return out;
}

}  // namespace pf::testsupport
