#pragma once

#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/String.h"

class Window7;
namespace pf {
class RectControl;
}

// Whether the texts of the main window's controls fit the room their controls give them, measured
// with each control's own font through the layer's Graphics:
// - a skinned button: the caption and an icon bound to it (its content box) against the width the
//   content layout leaves it, less the skin's side caps and a menu indicator's place;
//   and its height measured as one line;
// - a single-line label: its text's width against its width;
// - a multi-line label: its text wrapped at its width against its height, and no word wider than
//   the label (a wrapped label would cut it).
class TextFit {
public:
    struct Overflow {
        std::string control;
        std::string text;
        // "width", "height" or "word"; need and room in pixels.
        std::string what;
        int need = 0;
        int room = 0;
    };

    // Every shown control of the window with a caption or a label text: own Visible flag set and
    // inside the window's rectangle. Controls of every page are measured, whatever page is shown.
    static std::vector<Overflow> check(class Window7& window);

    // The text measured as it would stand on the named button or label; empty when it fits or when
    // the window has no such control.
    static std::vector<Overflow> measureAs(class Window7& window, const char* control,
                                           const pf::String& text);

    // One line per overflow: control, what, need > room, the text.
    static std::string report(const std::vector<Overflow>& overflows);

private:
    static void measure(pf::RectControl& control, const pf::String* text,
                        std::vector<Overflow>& out);
};
