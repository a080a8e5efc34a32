/*
 * Wraps a QLabel as a plain-text label control. The constructor makes the label and hands it to
 * NativeBridge, and each accessor fetches it back through label(); with no widget attached, a
 * setter does nothing and Text answers an empty string. Alignment, wrapping, boldness, size and
 * dimming are kept in fields as well as applied, so their getters answer from the fields. Bold and
 * size share applyFont, which builds a fresh font from both fields, so setting one never loses the
 * other.
 */
#include "platform/gui/StaticText.h"

#include <QLabel>
#include <QPalette>

#include "platform/gui/NativeBridge.h"

namespace pf {

namespace {

struct StaticTextLook {
    // The text of a dimmed label.
    QColor dimmedText = QColor(0x50, 0x50, 0x50);
};
const StaticTextLook kLook;

// Every accessor reaches the widget this way; the cast relies on the adopted widget being the
// QLabel made by the constructor.
QLabel* label(const StaticText& s) {
    return static_cast<QLabel*>(detail::NativeBridge::widget(s));
}
}  // namespace

StaticText::StaticText() {
    auto* w = new QLabel;
    // Plain text, so any markup in the string is shown as written rather than rendered.
    w->setTextFormat(Qt::PlainText);
    w->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    detail::NativeBridge::adopt(*this, w);
}

String StaticText::Text() const {
    auto* w = label(*this);
    return w ? detail::NativeBridge::fromQString(w->text()) : String();
}

void StaticText::setText(const String& text) {
    if (auto* w = label(*this)) w->setText(detail::NativeBridge::toQString(text));
}

void StaticText::setTextAlign(Align align) {
    align_ = align;
    if (auto* w = label(*this)) {
        Qt::Alignment h = Qt::AlignLeft;
        if (align == Align::Center) h = Qt::AlignHCenter;
        if (align == Align::Right) h = Qt::AlignRight;
        // Left and right are the label's edges, also for right-to-left text.
        w->setAlignment(h | Qt::AlignAbsolute | Qt::AlignTop);
    }
}

void StaticText::setMultiline(bool v) {
    multiline_ = v;
    if (auto* w = label(*this)) w->setWordWrap(v);
}

void StaticText::setBold(bool v) {
    bold_ = v;
    applyFont();
}

void StaticText::setTextSize(int pixels) {
    textSize_ = pixels;
    applyFont();
}

void StaticText::setDimmed(bool v) {
    // A repeated value returns early, before touching the palette.
    if (dimmed_ == v) return;
    dimmed_ = v;
    auto* w = label(*this);
    if (!w) return;
    if (!v) {
        // Undimming restores a default palette, which also drops any other palette change made on
        // the label.
        w->setPalette(QPalette());
        return;
    }
    QPalette look = w->palette();
    look.setColor(QPalette::WindowText, kLook.dimmedText);
    w->setPalette(look);
}

void StaticText::applyFont() {
    auto* w = label(*this);
    if (!w) return;
    // A default-constructed font, so a size of 0 keeps the application's default size.
    QFont f;
    if (textSize_ > 0) f.setPixelSize(textSize_);
    f.setBold(bold_);
    w->setFont(f);
}

}  // namespace pf
