#include "platform/gui/TextField.h"

#include <QLineEdit>

#include "platform/gui/NativeBridge.h"

namespace pf {

namespace {
QLineEdit* line(const TextField& f) {
    return static_cast<QLineEdit*>(detail::NativeBridge::widget(f));
}
}  // namespace

TextField::TextField() {
    auto* w = new QLineEdit;
    QObject::connect(w, &QLineEdit::textChanged, [this](const QString&) {
        detail::NativeBridge::enter("TextField.TextChange", [this] { Event_TextChange(); });
    });
    // selectionChanged misses plain caret moves; cursorPositionChanged reports them.
    const auto sel = [this] {
        detail::NativeBridge::enter("TextField.SelChange", [this] { Event_SelChange(); });
    };
    QObject::connect(w, &QLineEdit::selectionChanged, sel);
    QObject::connect(w, &QLineEdit::cursorPositionChanged, sel);
    detail::NativeBridge::adopt(*this, w);
}

String TextField::Text() const {
    auto* w = line(*this);
    return w ? detail::NativeBridge::fromQString(w->text()) : String();
}

void TextField::setText(const String& text) {
    if (auto* w = line(*this)) w->setText(detail::NativeBridge::toQString(text));
}

void TextField::setTextSize(int pixels) {
    textSize_ = pixels;
    auto* w = line(*this);
    if (!w) return;
    QFont f = w->font();
    if (pixels > 0) {
        f.setPixelSize(pixels);
    } else {
        f = QFont();
    }
    w->setFont(f);
}

bool TextField::Password() const {
    auto* w = line(*this);
    return w && w->echoMode() == QLineEdit::Password;
}

void TextField::setPassword(bool v) {
    if (auto* w = line(*this)) w->setEchoMode(v ? QLineEdit::Password : QLineEdit::Normal);
}

}  // namespace pf
