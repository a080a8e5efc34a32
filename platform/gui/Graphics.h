#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/String.h"

namespace pf {

class Picture;
namespace detail {
class NativeBridge;
struct GraphicsCall;
}  // namespace detail

// A drawing context. Its state (colour, font, style, pen) persists from one call to the next until
// it is changed. Coordinates are pixels from the context's top-left corner; text is drawn at its
// baseline. A context draws into a picture, into a canvas during its paint, or nowhere (a canvas's
// own context outside a paint, which only measures).
class Graphics : public Object {
    struct Tag {};

public:
    // What the context draws into; defined by the layer.
    struct Target;
    Graphics(Tag, std::shared_ptr<Target> target);
    ~Graphics() override;

    Color ForeColor() const { return foreColor_; }
    void setForeColor(Color c) { foreColor_ = c; }
    // A font family; "System" or empty is the system font.
    const String& TextFont() const { return textFont_; }
    void setTextFont(const String& family) { textFont_ = family; }
    // Pixel size of the text; 0 is the default size.
    double TextSize() const { return textSize_; }
    void setTextSize(double pixels) { textSize_ = pixels; }
    bool Bold() const { return bold_; }
    void setBold(bool v) { bold_ = v; }
    bool Italic() const { return italic_; }
    void setItalic(bool v) { italic_ = v; }
    bool Underline() const { return underline_; }
    void setUnderline(bool v) { underline_ = v; }
    int PenWidth() const { return penWidth_; }
    void setPenWidth(int v) { penWidth_ = v; }
    // The platform layer's old-renderer switch: kept, with no effect on the drawing.
    bool UseOldRenderer() const { return useOldRenderer_; }
    void setUseOldRenderer(bool v) { useOldRenderer_ = v; }

    int Width() const { return width_; }
    int Height() const { return height_; }

    void FillRect(int x, int y, int width, int height);
    // The rectangle in the colour under a mask grey (0 opaque, 255 invisible; clamped to 0..255),
    // blended over what is there: pixel for pixel what drawing a picture of that size, one colour
    // under that one grey, at (x, y) gives. The fore colour stays as it is.
    void FillRectTranslucent(int x, int y, int width, int height, Color color, int maskGrey);
    // A line from (x1, y1) to (x2, y2), both ends included; a wider pen grows right and down.
    void DrawLine(int x1, int y1, int x2, int y2);
    // Text with its baseline at y; text with line ends is drawn line under line, never wrapped. A
    // line or paragraph separator (U+2028, U+2029) is no line end: it is drawn as a blank.
    void DrawString(const String& text, double x, double y);
    // The width of the widest line of the text in the current font, as DrawString draws it.
    double StringWidth(const String& text) const;
    // The height of the text wrapped at wrapWidth pixels (at its line ends too): its lines times
    // TextHeight. An empty text is one line high.
    int StringHeight(const String& text, double wrapWidth) const;
    int TextHeight() const;
    int TextAscent() const;

    // The picture at its own size with its top-left corner at (x, y). Nil draws nothing.
    void DrawPicture(const Ref<Picture>& picture, int x, int y);
    // The source rectangle of the picture scaled into the destination rectangle. Nil or an empty
    // rectangle draws nothing.
    void DrawPicture(const Ref<Picture>& picture, int destX, int destY, int destWidth,
                     int destHeight, int srcX, int srcY, int srcWidth, int srcHeight);

    // A text style a paint is about to draw in: the thread that paints loads its font while it
    // waits for a picture read ahead, not in the paint that first draws in it.
    struct ExpectedStyle {
        const char* family;
        double size;
        bool bold;
    };
    // The styles the calling thread's next paints draw in, and a text in the language they show
    // (its scripts' fonts are loaded too). Replaces what was expected before.
    static void expectTextStyles(std::vector<ExpectedStyle> styles, const String& sample);
    // Loads the font of the first expected style not loaded yet, on the calling thread; false
    // when none is left.
    static bool prepareExpectedStyle();
    // How many text styles the calling thread has made so far (each a font looked up).
    static std::uint64_t textStylesMade();

    // A pixel of a picture's context; black outside it and on other contexts.
    Color Pixel(int x, int y) const;
    void setPixel(int x, int y, Color c);

    // A context for the rectangle (x, y, width, height) of this one: its origin is that corner and
    // nothing is drawn outside it. It starts with this context's state.
    Ref<Graphics> Clip(int x, int y, int width, int height);

private:
    friend class detail::NativeBridge;

    // Notes the call when the context records its calls (tests).
    void record(detail::GraphicsCall call);
    // Runs fn with a painter on the target, clipped and translated to this context.
    template <class Fn>
    void paint(Fn&& fn);

    std::shared_ptr<Target> target_;
    // The context's origin and size, and the rectangle it may draw into, in target pixels.
    int originX_ = 0;
    int originY_ = 0;
    int width_ = 0;
    int height_ = 0;
    int clipLeft_ = 0;
    int clipTop_ = 0;
    int clipRight_ = 0;
    int clipBottom_ = 0;

    Color foreColor_;
    String textFont_ = "System";
    double textSize_ = 0;
    bool bold_ = false;
    bool italic_ = false;
    bool underline_ = false;
    int penWidth_ = 1;
    bool useOldRenderer_ = false;
};

}  // namespace pf
