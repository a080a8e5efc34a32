#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/gui/Graphics.h"
#include "platform/gui/NativeBridge.h"
#include "platform/gui/Picture.h"

namespace pf::testsupport {

// A picture's drawing context that also notes every drawing call, with the integer coordinates
// that reached the context (clip origins added). It draws as well, so text measures as usual.
class RecordingGraphics {
public:
    using Call = detail::GraphicsCall;

    RecordingGraphics(int width, int height);

    pf::Graphics& g() { return *graphics_; }
    const Ref<pf::Graphics>& graphics() const { return graphics_; }
    const Ref<Picture>& picture() const { return picture_; }

    const std::vector<Call>& calls() const { return *log_; }
    // The calls of one kind ("FillRect", "DrawLine", "DrawString", "DrawPicture", "Pixel",
    // "FillRectTranslucent").
    std::vector<Call> calls(const std::string& op) const;
    // One line per call: "FillRect 2,3 4x5", "FillRectTranslucent 2,3 4x5", "DrawString 10,20
    // \"text\"", "DrawPicture 32,33 20x10 <- 0,0 4x4", "DrawLine 1,1 +4,+0".
    std::vector<std::string> lines() const;
    static std::string line(const Call& call);
    void clear() { log_->clear(); }

private:
    Ref<Picture> picture_;
    std::shared_ptr<std::vector<Call>> log_;
    Ref<pf::Graphics> graphics_;
};

}  // namespace pf::testsupport
