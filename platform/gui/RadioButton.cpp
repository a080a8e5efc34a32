/*
 * Wraps a toolkit radio button. Every accessor tolerates a widget that is gone: getters return an
 * empty caption or false, and setters do nothing.
 */
#include "platform/gui/RadioButton.h"

#include <QRadioButton>

#include "platform/gui/NativeBridge.h"

namespace pf {

namespace {
QRadioButton* radio(const RadioButton& r) {
    return static_cast<QRadioButton*>(detail::NativeBridge::widget(r));
}
}  // namespace

RadioButton::RadioButton() {
    detail::NativeBridge::adopt(*this, new QRadioButton);
}

String RadioButton::Caption() const {
    auto* w = radio(*this);
    return w ? detail::NativeBridge::fromQString(w->text()) : String();
}

void RadioButton::setCaption(const String& caption) {
    if (auto* w = radio(*this)) w->setText(detail::NativeBridge::toQString(caption));
}

bool RadioButton::Value() const {
    auto* w = radio(*this);
    return w && w->isChecked();
}

void RadioButton::setValue(bool chosen) {
    auto* w = radio(*this);
    if (!w) return;
    // The toolkit refuses to clear the chosen button of a group; the platform layer's Value does
    // not.
    if (!chosen && w->isChecked()) {
        // With exclusivity off for a moment, the toolkit lets the button be cleared; turning it
        // back on restores grouping for later choices.
        w->setAutoExclusive(false);
        w->setChecked(false);
        w->setAutoExclusive(true);
        return;
    }
    // Checking a button clears the other auto-exclusive buttons that share its parent widget.
    w->setChecked(chosen);
}

}  // namespace pf
