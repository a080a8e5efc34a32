/*
 * Wraps a QLineEdit as a one-line text control and turns its signals into the TextChange and
 * SelChange events. Each signal passes through NativeBridge::enter under a name and then calls the
 * virtual Event_ handler, which by default raises the event. Password and Border are read back
 * from the widget rather than stored, while the text size is kept in a field. Each accessor
 * fetches the widget through line(); with none attached, setters do nothing and getters answer
 * false, empty or the stored size.
 */
#include "platform/gui/TextField.h"

#include <QFont>
#include <QLineEdit>
#include <QPalette>

#include "platform/gui/NativeBridge.h"

namespace pf {

namespace {

struct TextFieldLook {
    // A disabled field: grey ground, grey text.
    QColor disabledBase = QColor(0xC8, 0xC8, 0xC8);
    QColor disabledText = QColor(0x78, 0x78, 0x78);
};
const TextFieldLook kLook;

QLineEdit* line(const TextField& f) {
    return static_cast<QLineEdit*>(detail::NativeBridge::widget(f));
}
}  // namespace

TextField::TextField() {
    auto* w = new QLineEdit;
    QPalette look = w->palette();
    // Only the Disabled colour group is changed, so an enabled field keeps the style's colours.
    look.setColor(QPalette::Disabled, QPalette::Base, kLook.disabledBase);
    look.setColor(QPalette::Disabled, QPalette::Text, kLook.disabledText);
    w->setPalette(look);
    // textChanged fires for typed edits and for setText alike, so TextChange follows both.
    QObject::connect(w, &QLineEdit::textChanged, [this](const QString&) {
        detail::NativeBridge::enter("TextField.TextChange", [this] { Event_TextChange(); });
    });
    // selectionChanged misses plain caret moves; cursorPositionChanged reports them.
    const auto sel = [this] {
        detail::NativeBridge::enter("TextField.SelChange", [this] { Event_SelChange(); });
    };
    QObject::connect(w, &QLineEdit::selectionChanged, sel);
    // A change that moves both the selection and the caret emits both signals, so SelChange can be
    // raised twice for one action.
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

bool TextField::Password() const {
    auto* w = line(*this);
    return w && w->echoMode() == QLineEdit::Password;
}

void TextField::setPassword(bool v) {
    if (auto* w = line(*this)) w->setEchoMode(v ? QLineEdit::Password : QLineEdit::Normal);
}

bool TextField::Border() const {
    auto* w = line(*this);
    return w && w->hasFrame();
}

void TextField::setBorder(bool v) {
    if (auto* w = line(*this)) w->setFrame(v);
}

void TextField::setTextColor(Color c) {
    detail::NativeBridge::setTextColor(line(*this), c);
}

void TextField::setBackColor(Color c) {
    detail::NativeBridge::setBaseColor(line(*this), c);
}

void TextField::setTextSize(int pixels) {
    textSize_ = pixels;
    auto* w = line(*this);
    if (!w) return;
    // A fresh font, so a size of 0 or below returns to the default size and any earlier font
    // change is dropped.
    QFont font;
    if (pixels > 0) font.setPixelSize(pixels);
    w->setFont(font);
}

}  // namespace pf
