#include "platform/gui/ScrollBar.h"

#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/gui/NativeBridge.h"

namespace pf {

namespace {

// The thumb's outline, as a darker() factor of its colour, and its corner radius.
constexpr int kThumbBorderDarker = 130;
constexpr qreal kThumbRadius = 3;
// The device rows the style draws a still bar's look in at a time.
constexpr int kBandRows = 64;

// How often a scroll bar was drawn by the style (tests).
std::uint64_t g_styleDraws = 0;

// Takes its orientation from its shape, as the control's bounds change; draws its thumb in a
// colour of its own when it has one. While neither the pointer nor a press is on it, its look is
// kept and copied at the next paints until anything the style draws from changes.
class ShapedScrollBar : public QScrollBar {
public:
    ShapedScrollBar() : QScrollBar(Qt::Vertical) {}

    QColor thumb;

protected:
    void paintEvent(QPaintEvent* event) override {
        const bool still = !underMouse() && QWidget::mouseGrabber() != this && !isSliderDown();
        if (!still) {
            kept_ = QImage();
            paintLive(event);
            return;
        }
        const QStyleOptionSlider option = stillOption();
        const qreal ratio = devicePixelRatioF();
        const Look look = lookOf(option, ratio);
        if (kept_.isNull() || !(look == keptLook_)) {
            kept_ = QImage();
            QImage image(size() * ratio, QImage::Format_ARGB32_Premultiplied);
            if (image.isNull()) return;
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::transparent);
            ++g_styleDraws;
            drawStyleInBands(image, option);
            QPainter ip(&image);
            drawThumb(ip, option);
            ip.end();
            // Only a look that covers every pixel gives the same pixels when copied.
            if (!opaque(image)) {
                paintLive(event);
                return;
            }
            kept_ = std::move(image);
            keptLook_ = look;
        }
        QPainter p(this);
        p.drawImage(QPoint(0, 0), kept_);
    }

    void resizeEvent(QResizeEvent* event) override {
        setOrientation(event->size().width() > event->size().height() ? Qt::Horizontal
                                                                      : Qt::Vertical);
        QScrollBar::resizeEvent(event);
    }

private:
    // What the style draws a still bar from.
    struct Look {
        QSize size;
        qreal ratio = 0;
        int state = 0, direction = 0, orientation = 0;
        int minimum = 0, maximum = 0, position = 0, value = 0, single = 0, page = 0;
        bool upsideDown = false;
        qint64 palette = 0;
        const QStyle* style = nullptr;
        QRgb thumb = 0;
        bool thumbValid = false;
        bool operator==(const Look&) const = default;
    };

    // The option the scroll bar's own paint draws from while no part is pressed or hovered.
    QStyleOptionSlider stillOption() const {
        QStyleOptionSlider option;
        initStyleOption(&option);
        option.subControls = QStyle::SC_All;
        option.activeSubControls = QStyle::SC_None;
        return option;
    }

    Look lookOf(const QStyleOptionSlider& o, qreal ratio) const {
        return {o.rect.size(),
                ratio,
                static_cast<int>(o.state),
                static_cast<int>(o.direction),
                static_cast<int>(o.orientation),
                o.minimum,
                o.maximum,
                o.sliderPosition,
                o.sliderValue,
                o.singleStep,
                o.pageStep,
                o.upsideDown,
                o.palette.cacheKey(),
                style(),
                thumb.rgba(),
                thumb.isValid()};
    }

    // The style's own paint, pressed and hovered parts included, then the thumb.
    void paintLive(QPaintEvent* event) {
        ++g_styleDraws;
        QScrollBar::paintEvent(event);
        QStyleOptionSlider option;
        initStyleOption(&option);
        QPainter p(this);
        drawThumb(p, option);
    }

    // The toolkit shares a fill of more than about 96 rows out to a pool of threads, started on
    // its first use: that start costs the first paint several ms for a few thousand pixels. Drawn
    // in bands of fewer rows under a clip, every fill runs on this thread. The style draws some
    // parts past a clip, so each band is drawn into a picture of its own whose band rows are kept.
    void drawStyleInBands(QImage& image, const QStyleOptionSlider& option) const {
        const int band = kBandRows;
        QImage part;
        if (image.height() > band) part = QImage(image.size(), image.format());
        // A short bar, or no memory for the bands: the style draws it at once.
        if (part.isNull()) {
            QPainter p(&image);
            style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &p, this);
            return;
        }
        const qreal ratio = image.devicePixelRatio();
        part.setDevicePixelRatio(ratio);
        const auto lineBytes = static_cast<std::size_t>(part.bytesPerLine());
        for (int y = 0; y < image.height(); y += band) {
            const int rows = std::min(band, image.height() - y);
            // Only the band's rows are kept: only they start clear.
            std::memset(part.scanLine(y), 0, lineBytes * static_cast<std::size_t>(rows));
            QPainter p(&part);
            p.setClipRect(QRectF(0, y / ratio, part.width() / ratio, rows / ratio));
            style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &p, this);
            p.end();
            std::memcpy(image.scanLine(y), part.constScanLine(y),
                        lineBytes * static_cast<std::size_t>(rows));
        }
    }

    void drawThumb(QPainter& p, const QStyleOptionSlider& option) const {
        if (!thumb.isValid() || !isEnabled() || maximum() <= minimum()) return;
        const QRect slider = style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                     QStyle::SC_ScrollBarSlider, this);
        if (slider.width() < 3 || slider.height() < 3) return;
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(thumb.darker(kThumbBorderDarker), 1));
        p.setBrush(thumb);
        p.drawRoundedRect(QRectF(slider).adjusted(1.5, 1.5, -1.5, -1.5), kThumbRadius,
                          kThumbRadius);
        p.restore();
    }

    static bool opaque(const QImage& image) {
        for (int y = 0; y < image.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                if (qAlpha(line[x]) != 255) return false;
            }
        }
        return true;
    }

    QImage kept_;
    Look keptLook_;
};

QScrollBar* bar(const ScrollBar& s) {
    return static_cast<QScrollBar*>(detail::NativeBridge::widget(s));
}

}  // namespace

ScrollBar::ScrollBar() {
    auto* w = new ShapedScrollBar;
    w->setRange(0, 0);
    w->setTracking(true);
    w->setFocusPolicy(Qt::NoFocus);
    // A direct connection: the notification arrives inside the assignment that changed the value.
    QObject::connect(
        w, &QScrollBar::valueChanged, w,
        [this](int) {
            detail::NativeBridge::enter("ScrollBar.ValueChanged", [this] { Event_ValueChanged(); });
        },
        Qt::DirectConnection);
    detail::NativeBridge::adopt(*this, w);
}

std::uint64_t ScrollBar::styleDraws() {
    return g_styleDraws;
}

void ScrollBar::setThumbColor(Color c) {
    auto* w = static_cast<ShapedScrollBar*>(bar(*this));
    if (!w) return;
    w->thumb = QColor(c.Red(), c.Green(), c.Blue());
    w->update();
}

int ScrollBar::Value() const {
    auto* w = bar(*this);
    return w ? w->value() : 0;
}
void ScrollBar::setValue(int value) {
    if (auto* w = bar(*this)) w->setValue(value);
}
int ScrollBar::Minimum() const {
    auto* w = bar(*this);
    return w ? w->minimum() : 0;
}
void ScrollBar::setMinimum(int minimum) {
    if (auto* w = bar(*this)) w->setMinimum(minimum);
}
int ScrollBar::Maximum() const {
    auto* w = bar(*this);
    return w ? w->maximum() : 0;
}
void ScrollBar::setMaximum(int maximum) {
    if (auto* w = bar(*this)) w->setMaximum(maximum);
}
int ScrollBar::LineStep() const {
    auto* w = bar(*this);
    return w ? w->singleStep() : 0;
}
void ScrollBar::setLineStep(int step) {
    if (auto* w = bar(*this)) w->setSingleStep(step);
}
int ScrollBar::PageStep() const {
    auto* w = bar(*this);
    return w ? w->pageStep() : 0;
}
void ScrollBar::setPageStep(int step) {
    if (auto* w = bar(*this)) w->setPageStep(step);
}

void ScrollBar::setAcceptFocus(bool v) {
    acceptFocus_ = v;
    applyFocusPolicy();
}
void ScrollBar::setTabStop(bool v) {
    tabStop_ = v;
    applyFocusPolicy();
}
void ScrollBar::applyFocusPolicy() {
    auto* w = bar(*this);
    if (!w) return;
    if (!acceptFocus_)
        w->setFocusPolicy(Qt::NoFocus);
    else
        w->setFocusPolicy(tabStop_ ? Qt::StrongFocus : Qt::ClickFocus);
}

}  // namespace pf
