#include "platform/gui/Graphics.h"

#include <QCache>
#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QStringList>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <memory>
#include <optional>
#include <utility>

#include "platform/gui/Application.h"
#include "platform/gui/NativeBridge.h"
#include "platform/gui/Picture.h"

namespace pf {

namespace {

struct GraphicsDefaults {
    // The text size that TextSize 0 stands for, in pixels.
    int textPixelSize = 12;
    const char* systemFamily = "System";
};
constexpr GraphicsDefaults kDefaults;

QColor toQColor(Color c) {
    return QColor(c.Red(), c.Green(), c.Blue());
}

// The colour a fill of one premultiplied pixel everywhere is drawn in.
QColor fillColour(QRgb premultiplied) {
    return QColor::fromRgba(qUnpremultiply(premultiplied));
}

// The lines of a text as drawn and measured: CR, LF and CR LF end a line, and a line or paragraph
// separator within one is a blank (a painter would draw nothing for it, a layout end the line).
QStringList linesOf(const String& text) {
    QString t = detail::NativeBridge::toQString(text);
    t.replace(QChar::LineSeparator, QLatin1Char(' '));
    t.replace(QChar::ParagraphSeparator, QLatin1Char(' '));
    if (!t.contains(QLatin1Char('\n')) && !t.contains(QLatin1Char('\r'))) return {t};
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t.split(QLatin1Char('\n'));
}

}  // namespace

struct Graphics::Target {
    // A picture's pixels (picture contexts).
    std::shared_ptr<Picture::Plane> plane;
    // The painter of a canvas's paint, while that paint runs.
    QPainter* painter = nullptr;
    int width = 0;
    int height = 0;
    // The drawing calls made through this context and its clips, when they are recorded.
    std::shared_ptr<std::vector<detail::GraphicsCall>> log;
};

Graphics::Graphics(Tag, std::shared_ptr<Target> target) : target_(std::move(target)) {
    if (target_->plane) {
        const QImage& img = detail::NativeBridge::image(*target_->plane);
        width_ = img.width();
        height_ = img.height();
    } else {
        width_ = target_->width;
        height_ = target_->height;
    }
    clipRight_ = width_;
    clipBottom_ = height_;
}

Graphics::~Graphics() = default;

namespace {

QFont makeFont(const QFont& application, const String& family, int pixelSize, bool bold,
               bool italic, bool underline) {
    QFont f = application;
    if (!(family.isEmpty() || family == kDefaults.systemFamily)) {
        // A named family on the application's other settings.
        f = QFont();
        f.setFamily(detail::NativeBridge::toQString(family));
    }
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    return f;
}

// One font per text style, kept with the widths measured in it: a font made afresh for every
// call looks its glyph data up again, and a table measures the same texts on every paint.
struct TextStyle {
    // The application's font when the style was made ("System" is that font).
    QFont application;
    String family;
    int pixelSize = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QFont font;
    QHash<QString, qreal> widths;
};

struct TextStyleLimits {
    std::size_t styles = 32;
    qsizetype widths = 4096;
    // The heap the kept shapes of lines may take (shapedCost): some 430 lines; the whole window
    // in one language draws about 140.
    qsizetype shapedBytes = 512 * 1024;
};
constexpr TextStyleLimits kStyleLimits;

thread_local std::uint64_t stylesMade = 0;

TextStyle& styleOf(const String& family, double size, bool bold, bool italic, bool underline) {
    Application::settleFont();
    const QFont application = QGuiApplication::font();
    const int pixelSize =
        size > 0 ? std::max(1, static_cast<int>(std::lround(size))) : kDefaults.textPixelSize;
    // Per thread, and never torn down: fonts outlive no toolkit at exit.
    thread_local auto* styles = new std::deque<TextStyle>();
    for (TextStyle& s : *styles) {
        if (s.pixelSize == pixelSize && s.bold == bold && s.italic == italic &&
            s.underline == underline && s.family == family && s.application == application)
            return s;
    }
    ++stylesMade;
    if (styles->size() >= kStyleLimits.styles) styles->pop_front();
    styles->push_back({application,
                       family,
                       pixelSize,
                       bold,
                       italic,
                       underline,
                       makeFont(application, family, pixelSize, bold, italic, underline),
                       {}});
    return styles->back();
}

QFont fontOf(const String& family, double size, bool bold, bool italic, bool underline) {
    return styleOf(family, size, bold, italic, underline).font;
}

// The styles the thread's next paints draw in, not loaded yet, and the text they are loaded with.
struct ExpectedStyles {
    std::vector<Graphics::ExpectedStyle> styles;
    std::size_t next = 0;
    QString sample;
};
thread_local ExpectedStyles expected;

// The advance of one line of text in the style.
qreal widthOf(TextStyle& style, const QString& line) {
    const auto found = style.widths.constFind(line);
    if (found != style.widths.constEnd()) return *found;
    if (style.widths.size() >= kStyleLimits.widths) style.widths.clear();
    const qreal width = QFontMetricsF(style.font).horizontalAdvance(line);
    style.widths.insert(line, width);
    return width;
}

// A line of text shaped once for a painter's font, device and direction: its glyph runs, placed
// from the start of its baseline. Tables and cells draw the same texts on every paint.
struct ShapedKey {
    QFont font;
    QString text;
    int dpiX = 0;
    int dpiY = 0;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    bool operator==(const ShapedKey&) const = default;
};

size_t qHash(const ShapedKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.font, key.text, key.dpiX, key.dpiY,
                      static_cast<int>(key.direction));
}

struct ShapedLine {
    QList<QGlyphRun> runs;
};

std::atomic<std::uint64_t> shapedLines{0};

// The heap a kept line takes, near what the allocator hands out (about 1.2 KB for a line of 25
// characters): the cache's node and key, the text and each run with its glyphs.
qsizetype shapedCost(const ShapedKey& key, const ShapedLine& line) {
    qsizetype bytes = 384 + key.text.size() * qsizetype(sizeof(QChar));
    for (const QGlyphRun& run : line.runs) {
        bytes += 256 + run.glyphIndexes().size() * qsizetype(sizeof(quint32) + sizeof(QPointF));
    }
    return bytes;
}

ShapedLine shape(const ShapedKey& key, QPainter& p) {
    // The layout shapes as drawText does: the painter's font, device and direction, one line.
    QTextLayout layout(key.text, key.font, p.device());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(key.direction);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    ShapedLine shaped;
    if (!line.isValid()) return shaped;
    line.setPosition(QPointF(0, 0));
    const qreal ascent = line.ascent();
    shaped.runs = line.glyphRuns();
    for (QGlyphRun& run : shaped.runs) {
        QList<QPointF> positions = run.positions();
        for (QPointF& at : positions)
            at.ry() -= ascent;
        run.setPositions(positions);
    }
    ++shapedLines;
    return shaped;
}

// Whether a line drawn from its glyph runs gives drawText's pixels: a raster painter that only
// translates, and no underline (drawText draws it per item, a glyph run over its glyphs).
bool drawsShaped(const QPainter& p) {
    const QFont& font = p.font();
    return p.paintEngine() && p.paintEngine()->type() == QPaintEngine::Raster &&
           p.transform().type() <= QTransform::TxTranslate && !font.underline() &&
           !font.overline() && !font.strikeOut();
}

// Draws one line of text (no line or paragraph separator in it) with its baseline starting at
// `at`, shaping it only when its shape is not kept yet.
void drawLine(QPainter& p, const QPointF& at, const QString& text) {
    if (!drawsShaped(p)) {
        p.drawText(at, text);
        return;
    }
    // Per thread, and never torn down: fonts outlive no toolkit at exit.
    thread_local auto* kept = new QCache<ShapedKey, ShapedLine>(kStyleLimits.shapedBytes);
    const QPaintDevice* device = p.device();
    ShapedKey key{p.font(), text, device->logicalDpiX(), device->logicalDpiY(),
                  p.layoutDirection()};
    if (const ShapedLine* line = kept->object(key)) {
        for (const QGlyphRun& run : line->runs)
            p.drawGlyphRun(at, run);
        return;
    }
    auto line = std::make_unique<ShapedLine>(shape(key, p));
    for (const QGlyphRun& run : line->runs)
        p.drawGlyphRun(at, run);
    const qsizetype cost = shapedCost(key, *line);
    if (cost <= kept->maxCost()) kept->insert(std::move(key), line.release(), cost);
}

}  // namespace

void Graphics::record(detail::GraphicsCall call) {
    if (target_->log) target_->log->push_back(std::move(call));
}

template <class Fn>
void Graphics::paint(Fn&& fn) {
    const QRect clip(clipLeft_, clipTop_, clipRight_ - clipLeft_, clipBottom_ - clipTop_);
    if (clip.isEmpty()) return;
    if (QPainter* painter = target_->painter) {
        painter->save();
        painter->setClipRect(clip);
        painter->translate(originX_, originY_);
        fn(*painter);
        painter->restore();
        return;
    }
    if (!target_->plane) return;
    QImage& img = detail::NativeBridge::image(*target_->plane);
    {
        QPainter p(&img);
        p.setClipRect(clip);
        p.translate(originX_, originY_);
        fn(p);
    }
    detail::NativeBridge::touched(*target_->plane);
}

void Graphics::FillRect(int x, int y, int width, int height) {
    record({"FillRect", originX_ + x, originY_ + y, width, height, {}, foreColor_});
    if (width <= 0 || height <= 0) return;
    paint([&](QPainter& p) { p.fillRect(QRect(x, y, width, height), toQColor(foreColor_)); });
    if (target_->plane && !target_->painter) {
        const QRect filled = QRect(originX_ + x, originY_ + y, width, height)
                                 .intersected(QRect(clipLeft_, clipTop_, clipRight_ - clipLeft_,
                                                    clipBottom_ - clipTop_));
        Picture::Plane& plane = *target_->plane;
        if (filled.contains(detail::NativeBridge::image(plane).rect())) {
            detail::NativeBridge::filledWhole(plane);
        }
    }
}

void Graphics::FillRectTranslucent(int x, int y, int width, int height, Color color, int maskGrey) {
    const int grey = std::clamp(maskGrey, 0, 255);
    detail::GraphicsCall call{
        "FillRectTranslucent", originX_ + x, originY_ + y, width, height, {}, color};
    call.maskGrey = grey;
    record(std::move(call));
    if (width <= 0 || height <= 0) return;
    // The pixel a picture of one colour under one grey draws (DrawPicture's fill).
    const QColor colour = fillColour(detail::NativeBridge::translucentPixel(color, grey));
    paint([&](QPainter& p) { p.fillRect(QRect(x, y, width, height), colour); });
}

void Graphics::DrawLine(int x1, int y1, int x2, int y2) {
    record({"DrawLine", originX_ + x1, originY_ + y1, x2 - x1, y2 - y1, {}, foreColor_});
    const int pen = std::max(1, penWidth_);
    const QColor colour = toQColor(foreColor_);
    paint([&](QPainter& p) {
        if (x1 == x2 || y1 == y2) {
            // The pen is a square that grows right and down from each point of the line.
            p.fillRect(QRect(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + pen,
                             std::abs(y2 - y1) + pen),
                       colour);
            return;
        }
        QPen qpen(colour, pen == 1 ? 0 : pen, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
        p.setPen(qpen);
        const double shift = (pen - 1) / 2.0;
        p.drawLine(QPointF(x1 + shift, y1 + shift), QPointF(x2 + shift, y2 + shift));
    });
}

void Graphics::DrawString(const String& text, double x, double y) {
    detail::GraphicsCall call{
        "DrawString", originX_ + static_cast<int>(x), originY_ + static_cast<int>(y), 0, 0, text,
        foreColor_};
    call.textSize = textSize_;
    call.bold = bold_;
    record(std::move(call));
    if (text.isEmpty()) return;
    const QFont font = fontOf(textFont_, textSize_, bold_, italic_, underline_);
    const QStringList lines = linesOf(text);
    const int lineHeight = QFontMetrics(font).height();
    paint([&](QPainter& p) {
        p.setFont(font);
        p.setPen(toQColor(foreColor_));
        double baseline = y;
        for (const QString& line : lines) {
            if (!line.isEmpty()) drawLine(p, QPointF(x, baseline), line);
            baseline += lineHeight;
        }
    });
}

void Graphics::expectTextStyles(std::vector<ExpectedStyle> styles, const String& sample) {
    expected.styles = std::move(styles);
    expected.next = 0;
    // Latin letters, which every page draws, and the language's own.
    expected.sample = QStringLiteral("Ag") + detail::NativeBridge::toQString(sample);
}

bool Graphics::prepareExpectedStyle() {
    if (expected.next >= expected.styles.size()) return false;
    const ExpectedStyle& s = expected.styles[expected.next++];
    // Measured apart from the style's kept widths: only the font's loading is wanted.
    const TextStyle& style = styleOf(String(s.family), s.size, s.bold, false, false);
    QFontMetricsF(style.font).horizontalAdvance(expected.sample);
    return true;
}

std::uint64_t Graphics::textStylesMade() {
    return stylesMade;
}

double Graphics::StringWidth(const String& text) const {
    TextStyle& style = styleOf(textFont_, textSize_, bold_, italic_, underline_);
    double widest = 0;
    for (const QString& line : linesOf(text)) {
        widest = std::max(widest, widthOf(style, line));
    }
    return widest;
}

int Graphics::StringHeight(const String& text, double wrapWidth) const {
    TextStyle& style = styleOf(textFont_, textSize_, bold_, italic_, underline_);
    const QFont font = style.font;
    int lines = 0;
    for (const QString& line : linesOf(text)) {
        // A line as wide as StringWidth says stays one line: the layout's own widths may run a
        // fraction of a pixel wider under hinting.
        if (widthOf(style, line) <= wrapWidth) {
            ++lines;
            continue;
        }
        QTextLayout layout(line, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        int wrapped = 0;
        for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
            l.setLineWidth(std::max(wrapWidth, 0.0));
            ++wrapped;
        }
        layout.endLayout();
        lines += std::max(wrapped, 1);
    }
    return std::max(lines, 1) * TextHeight();
}

int Graphics::TextHeight() const {
    return QFontMetrics(fontOf(textFont_, textSize_, bold_, italic_, underline_)).height();
}

int Graphics::TextAscent() const {
    return QFontMetrics(fontOf(textFont_, textSize_, bold_, italic_, underline_)).ascent();
}

void Graphics::DrawPicture(const Ref<Picture>& picture, int x, int y) {
    if (picture) {
        record({"DrawPicture",
                originX_ + x,
                originY_ + y,
                picture->Width(),
                picture->Height(),
                {},
                {},
                0,
                0,
                picture->Width(),
                picture->Height(),
                picture.get()});
    }
    if (!picture) return;
    if (const std::optional<std::uint32_t> one = detail::NativeBridge::uniformDrawable(*picture)) {
        // One pixel everywhere: a fill, pixel for pixel what drawing the image gives.
        const QRect area(x, y, picture->Width(), picture->Height());
        paint([&](QPainter& p) { p.fillRect(area, fillColour(*one)); });
        return;
    }
    const QImage img = detail::NativeBridge::drawable(*picture);
    paint([&](QPainter& p) { p.drawImage(QPoint(x, y), img); });
}

void Graphics::DrawPicture(const Ref<Picture>& picture, int destX, int destY, int destWidth,
                           int destHeight, int srcX, int srcY, int srcWidth, int srcHeight) {
    if (picture) {
        record({"DrawPicture",
                originX_ + destX,
                originY_ + destY,
                destWidth,
                destHeight,
                {},
                {},
                srcX,
                srcY,
                srcWidth,
                srcHeight,
                picture.get()});
    }
    if (!picture || destWidth <= 0 || destHeight <= 0 || srcWidth <= 0 || srcHeight <= 0) return;
    const QImage img = detail::NativeBridge::drawable(*picture);
    const QRect src(srcX, srcY, srcWidth, srcHeight);
    paint([&](QPainter& p) {
        if (destWidth == srcWidth && destHeight == srcHeight) {
            p.drawImage(QPoint(destX, destY), img, src);
        } else {
            // Scale a copy of the source alone, so no pixel from outside it bleeds in (the
            // whole picture needs no copy).
            p.drawImage(QRect(destX, destY, destWidth, destHeight),
                        src == img.rect() ? img : img.copy(src));
        }
    });
}

Color Graphics::Pixel(int x, int y) const {
    if (!target_->plane) return Color();
    const int tx = originX_ + x;
    const int ty = originY_ + y;
    if (tx < clipLeft_ || tx >= clipRight_ || ty < clipTop_ || ty >= clipBottom_) return Color();
    const QImage& img = detail::NativeBridge::image(*target_->plane);
    if (!img.valid(tx, ty)) return Color();
    return Color(img.pixel(tx, ty) & 0xFFFFFFu);
}

void Graphics::setPixel(int x, int y, Color c) {
    record({"Pixel", originX_ + x, originY_ + y, 1, 1, {}, c});
    if (!target_->plane) {
        paint([&](QPainter& p) { p.fillRect(QRect(x, y, 1, 1), toQColor(c)); });
        return;
    }
    const int tx = originX_ + x;
    const int ty = originY_ + y;
    if (tx < clipLeft_ || tx >= clipRight_ || ty < clipTop_ || ty >= clipBottom_) return;
    QImage& img = detail::NativeBridge::image(*target_->plane);
    if (!img.valid(tx, ty)) return;
    img.setPixelColor(tx, ty, toQColor(c));
    detail::NativeBridge::touched(*target_->plane);
}

Ref<Graphics> Graphics::Clip(int x, int y, int width, int height) {
    auto g = make<Graphics>(Tag{}, target_);
    g->originX_ = originX_ + x;
    g->originY_ = originY_ + y;
    g->width_ = std::max(0, width);
    g->height_ = std::max(0, height);
    g->clipLeft_ = std::max(clipLeft_, g->originX_);
    g->clipTop_ = std::max(clipTop_, g->originY_);
    g->clipRight_ = std::max(g->clipLeft_, std::min(clipRight_, g->originX_ + g->width_));
    g->clipBottom_ = std::max(g->clipTop_, std::min(clipBottom_, g->originY_ + g->height_));
    g->foreColor_ = foreColor_;
    g->textFont_ = textFont_;
    g->textSize_ = textSize_;
    g->bold_ = bold_;
    g->italic_ = italic_;
    g->underline_ = underline_;
    g->penWidth_ = penWidth_;
    g->useOldRenderer_ = useOldRenderer_;
    return g;
}

namespace detail {

std::uint64_t NativeBridge::textLinesShaped() {
    return shapedLines.load();
}

Ref<Graphics> NativeBridge::pictureGraphics(std::shared_ptr<Picture::Plane> plane) {
    auto target = std::make_shared<Graphics::Target>();
    target->plane = std::move(plane);
    return make<Graphics>(Graphics::Tag{}, std::move(target));
}

Ref<Graphics> NativeBridge::painterGraphics(QPainter* painter, int width, int height) {
    auto target = std::make_shared<Graphics::Target>();
    target->painter = painter;
    target->width = std::max(0, width);
    target->height = std::max(0, height);
    return make<Graphics>(Graphics::Tag{}, std::move(target));
}

Ref<Graphics> NativeBridge::recordingGraphics(std::shared_ptr<Picture::Plane> plane,
                                              std::shared_ptr<std::vector<GraphicsCall>> log) {
    auto target = std::make_shared<Graphics::Target>();
    target->plane = std::move(plane);
    target->log = std::move(log);
    return make<Graphics>(Graphics::Tag{}, std::move(target));
}

void NativeBridge::endPainting(Graphics& g) {
    g.target_->painter = nullptr;
}

}  // namespace detail
}  // namespace pf
