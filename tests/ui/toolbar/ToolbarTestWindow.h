#pragma once

#include <functional>
#include <string>

#include "diagnostics/QRV_Debug.h"
#include "platform/gui/Window.h"
#include "tests/support/RecordingGraphics.h"
#include "ui/canvas/QRV_UI_DeactivableBackground.h"

namespace svtest {

// A window whose controls are placed by `build` before it opens, as a window's layout does.
class ToolbarTestWindow : public pf::Window {
public:
    explicit ToolbarTestWindow(const std::function<void(pf::Window&)>& build) { build(*this); }
};

// A size-managed control on the toolbar at (left, top) with that width, 20 high.
inline pf::Ref<QRV_UI_DeactivableBackground> item(pf::Window& window, pf::RectControl* parent,
                                                  const std::string& name, int left, int width,
                                                  bool flexible = false) {
    auto c = pf::make<QRV_UI_DeactivableBackground>();
    c->setBounds(left, 10, width, 20);
    c->setParent(parent);
    c->flexibleResizeInToolbar(flexible);
    window.addControl(c, name);
    return c;
}

// One paint pass of the canvas, as the window's next paint would run it.
inline void paintOnce(pf::Canvas& canvas) {
    pf::testsupport::RecordingGraphics rec(std::max(1, canvas.Width()),
                                           std::max(1, canvas.Height()));
    canvas.paintInto(rec.g());
}

// The two console labels the toolbar traces into, emptied.
inline void clearTrace() {
    QRV_Debug()->StaticText1()->setText("");
    QRV_Debug()->StaticText2()->setText("");
}
inline std::string offsetsTrace() {
    return QRV_Debug()->StaticText1()->Text().str();
}
inline std::string leftsTrace() {
    return QRV_Debug()->StaticText2()->Text().str();
}

}  // namespace svtest
