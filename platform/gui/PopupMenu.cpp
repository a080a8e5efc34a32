#include "platform/gui/PopupMenu.h"

#include <QComboBox>
#include <QSignalBlocker>

#include "platform/core/Exception.h"
#include "platform/gui/NativeBridge.h"

namespace pf {

namespace {
QComboBox* combo(const PopupMenu& p) {
    return static_cast<QComboBox*>(detail::NativeBridge::widget(p));
}
}  // namespace

PopupMenu::PopupMenu() {
    auto* w = new QComboBox;
    // Only the user's choices: the toolkit's own changes of the current item are not reported here.
    QObject::connect(w, &QComboBox::activated, [this](int index) { listIndex_ = index; });
    detail::NativeBridge::adopt(*this, w);
}

String PopupMenu::List(int item) const {
    if (item < 0 || item >= ListCount()) throw OutOfBoundsException();
    return items_[static_cast<std::size_t>(item)];
}

void PopupMenu::AddRow(const String& text) {
    items_.push_back(text);
    if (auto* w = combo(*this)) {
        const QSignalBlocker quiet(w);
        w->addItem(detail::NativeBridge::toQString(text));
        // The toolkit chooses the first item of an empty menu by itself.
        showChoice();
    }
}

void PopupMenu::setListIndex(int item) {
    if (item != -1 && (item < 0 || item >= ListCount())) throw OutOfBoundsException();
    listIndex_ = item;
    showChoice();
}

void PopupMenu::showChoice() {
    if (auto* w = combo(*this)) {
        const QSignalBlocker quiet(w);
        w->setCurrentIndex(listIndex_);
    }
}

String PopupMenu::Text() const {
    return listIndex_ >= 0 ? List(listIndex_) : String();
}

}  // namespace pf
