/*
 * Wraps a toolkit check box that the native bridge adopts. Each accessor finds the widget through
 * the bridge, and does nothing or answers empty or false when there is none. The user's clicks
 * reach Event_Action through the bridge's enter, while setValue calls Event_Action directly.
 */
#include "platform/gui/CheckBox.h"

#include <QCheckBox>

#include "platform/gui/NativeBridge.h"

namespace pf {

namespace {
QCheckBox* box(const CheckBox& c) {
    return static_cast<QCheckBox*>(detail::NativeBridge::widget(c));
}
}  // namespace

CheckBox::CheckBox() {
    auto* w = new QCheckBox;
    // Only the user's clicks come from the toolkit; setValue raises Action itself.
    QObject::connect(w, &QCheckBox::clicked, [this](bool) {
        detail::NativeBridge::enter("CheckBox.Action", [this] { Event_Action(); });
    });
    detail::NativeBridge::adopt(*this, w);
}

String CheckBox::Caption() const {
    auto* w = box(*this);
    return w ? detail::NativeBridge::fromQString(w->text()) : String();
}

void CheckBox::setCaption(const String& caption) {
    if (auto* w = box(*this)) w->setText(detail::NativeBridge::toQString(caption));
}

bool CheckBox::Value() const {
    auto* w = box(*this);
    return w && w->isChecked();
}

void CheckBox::setValue(bool checked) {
    // An unchanged state returns at once, so setting a checked box to true raises no Action.
    if (Value() == checked) return;
    setValueSilently(checked);
    // The toolkit's clicked signal comes only from the user, so this call is the only Action that
    // setValue raises.
    Event_Action();
}

void CheckBox::setValueSilently(bool checked) {
    if (auto* w = box(*this)) w->setChecked(checked);
}

}  // namespace pf
