/*
 * Wraps a toolkit plain-text editor that the native bridge adopts. Text and setText convert
 * between String and the toolkit's strings, and answer empty or do nothing when there is no
 * widget.
 */
#include "platform/gui/EditField.h"

#include <QPlainTextEdit>

#include "platform/gui/NativeBridge.h"

namespace pf {

namespace {
QPlainTextEdit* edit(const EditField& e) {
    return static_cast<QPlainTextEdit*>(detail::NativeBridge::widget(e));
}
}  // namespace

EditField::EditField() {
    detail::NativeBridge::adopt(*this, new QPlainTextEdit);
}

String EditField::Text() const {
    auto* w = edit(*this);
    return w ? detail::NativeBridge::fromQString(w->toPlainText()) : String();
}

void EditField::setText(const String& text) {
    if (auto* w = edit(*this)) w->setPlainText(detail::NativeBridge::toQString(text));
}

}  // namespace pf
