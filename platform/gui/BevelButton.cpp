/*
 * Builds a BevelButton over a toolkit push button. The constructor creates the widget, sends its
 * clicked signal through NativeBridge::enter to Event_Action, and hands the widget to the bridge;
 * Caption and setCaption reach it through the bridge afterwards, as an empty String and a no-op
 * when there is no widget.
 */
#include "platform/gui/BevelButton.h"

#include <QPushButton>

#include "platform/gui/NativeBridge.h"

namespace pf {

namespace {
QPushButton* button(const BevelButton& b) {
    return static_cast<QPushButton*>(detail::NativeBridge::widget(b));
}
}  // namespace

BevelButton::BevelButton() {
    auto* w = new QPushButton;
    w->setAutoDefault(false);
    QObject::connect(w, &QPushButton::clicked, [this] {
        detail::NativeBridge::enter("BevelButton.Action", [this] { Event_Action(); });
    });
    detail::NativeBridge::adopt(*this, w);
}

String BevelButton::Caption() const {
    auto* w = button(*this);
    return w ? detail::NativeBridge::fromQString(w->text()) : String();
}

void BevelButton::setCaption(const String& caption) {
    if (auto* w = button(*this)) w->setText(detail::NativeBridge::toQString(caption));
}

}  // namespace pf
