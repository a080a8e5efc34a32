/*
 * Shows a menu item's children as a modal toolkit pop-up and maps the chosen action back to its
 * item. A single process-wide slot holds an installed presenter; current() returns it, or the
 * built-in toolkit presenter when the slot is empty.
 */
#include "platform/gui/PopUpPresenter.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <map>

#include "platform/gui/MenuItem.h"
#include "platform/gui/NativeBridge.h"

namespace pf {

namespace {

// The toolkit's pop-up menu, run modally at the pointer.
class QtPopUpPresenter : public PopUpPresenter {
public:
    Ref<MenuItem> popUp(const MenuItem& menu) override {
        // A menu cannot be shown without an application object, and an empty menu has nothing to
        // choose.
        if (!qApp || menu.Count() == 0) return nullptr;
        QMenu popup;
        std::map<QAction*, Ref<MenuItem>> items;
        fill(popup, menu, items);
        detail::NativeBridge::popUpShown();
        QAction* chosen = popup.exec(QCursor::pos());
        // Dismissing the menu gives a null action, which is not in the map, so the result is nil;
        // submenus and separators never enter the map either.
        auto it = items.find(chosen);
        return it == items.end() ? Ref<MenuItem>() : it->second;
    }

private:
    static void fill(QMenu& target, const MenuItem& parent,
                     std::map<QAction*, Ref<MenuItem>>& items) {
        for (int32_t i = 0; i < parent.Count(); ++i) {
            Ref<MenuItem> item = parent.Item(i);
            if (item->IsSeparator()) {
                target.addSeparator();
            } else if (item->Count() > 0) {
                QMenu* sub = target.addMenu(detail::NativeBridge::menuText(item->Text));
                sub->setEnabled(item->Enabled);
                fill(*sub, *item, items);
            } else {
                QAction* a = target.addAction(detail::NativeBridge::menuText(item->Text));
                a->setEnabled(item->Enabled);
                items[a] = item;
            }
        }
    }
};

std::shared_ptr<PopUpPresenter>& installed() {
    static std::shared_ptr<PopUpPresenter> p;
    return p;
}

}  // namespace

void PopUpPresenter::install(std::shared_ptr<PopUpPresenter> presenter) {
    installed() = std::move(presenter);
}

PopUpPresenter& PopUpPresenter::current() {
    static QtPopUpPresenter toolkit;
    if (auto& p = installed()) return *p;
    return toolkit;
}

}  // namespace pf
