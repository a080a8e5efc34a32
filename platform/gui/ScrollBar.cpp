#include "platform/gui/ScrollBar.h"

#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

#include "platform/gui/NativeBridge.h"

namespace pf {

namespace {

// The thumb's outline, as a darker() factor of its colour, and its corner radius.
constexpr int kThumbBorderDarker = 130;
constexpr qreal kThumbRadius = 3;

// Takes its orientation from its shape, as the control's bounds change; draws its thumb in a
// colour of its own when it has one.
class ShapedScrollBar : public QScrollBar {
public:
    ShapedScrollBar() : QScrollBar(Qt::Vertical) {}

    QColor thumb;

protected:
    void paintEvent(QPaintEvent* event) override {
        QScrollBar::paintEvent(event);
        if (!thumb.isValid() || !isEnabled() || maximum() <= minimum()) return;
        QStyleOptionSlider option;
        initStyleOption(&option);
        const QRect slider = style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                     QStyle::SC_ScrollBarSlider, this);
        if (slider.width() < 3 || slider.height() < 3) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(thumb.darker(kThumbBorderDarker), 1));
        p.setBrush(thumb);
        p.drawRoundedRect(QRectF(slider).adjusted(1.5, 1.5, -1.5, -1.5), kThumbRadius,
                          kThumbRadius);
    }

    void resizeEvent(QResizeEvent* event) override {
        setOrientation(event->size().width() > event->size().height() ? Qt::Horizontal
                                                                      : Qt::Vertical);
        QScrollBar::resizeEvent(event);
    }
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
