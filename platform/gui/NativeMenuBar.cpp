/*
 * Builds a toolkit menu bar for one window from a MenuBar model and routes its use back to that
 * window. Each menu's aboutToShow runs the window's enabling pass and copies every item's Enabled
 * onto its action. aboutToHide enables every action again so shortcuts keep firing. A triggered
 * action calls the window's menuCommand with its item inside NativeBridge::enter.
 * StandardEditCommand separately maps the standard edit item names to actions on the focused line
 * or text edit.
 */
#include "platform/gui/NativeMenuBar.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <utility>
#include <vector>

#include "platform/gui/Application.h"
#include "platform/gui/MenuBar.h"
#include "platform/gui/NativeBridge.h"
#include "platform/gui/Window.h"

namespace pf::detail {

namespace {

// "Cmd+Q" (the platform layer's command key) is Ctrl+Q here.
QKeySequence shortcutOf(const String& text) {
    // Whitespace around the text is dropped; empty text gives an empty sequence, which sets no
    // shortcut.
    QString s = NativeBridge::toQString(text).trimmed();
    if (s.isEmpty()) return {};
    // Case is ignored, so "cmd+Shift+Z" becomes "Ctrl+Shift+Z" before the portable-text parse.
    s.replace(QLatin1String("Cmd+"), QLatin1String("Ctrl+"), Qt::CaseInsensitive);
    return QKeySequence::fromString(s, QKeySequence::PortableText);
}

enum class EditKind { None, Undo, Cut, Copy, Paste, Clear, SelectAll };

EditKind editKind(const String& name) {
    if (name == "EditUndo") return EditKind::Undo;
    if (name == "EditCut") return EditKind::Cut;
    if (name == "EditCopy") return EditKind::Copy;
    if (name == "EditPaste") return EditKind::Paste;
    if (name == "EditClear") return EditKind::Clear;
    if (name == "EditSelectAll") return EditKind::SelectAll;
    return EditKind::None;
}

bool clipboardHasText() {
    const QClipboard* c = QGuiApplication::clipboard();
    // A missing clipboard and empty clipboard text both count as nothing to paste.
    return c && !c->text().isEmpty();
}

bool lineEditCan(const QLineEdit& e, EditKind k) {
    // Cut and Copy need Normal echo, so text shown masked or hidden is never put on the clipboard;
    // Clear has no such limit.
    const bool plainEcho = e.echoMode() == QLineEdit::Normal;
    switch (k) {
        case EditKind::Undo:
            return e.isUndoAvailable();
        case EditKind::Cut:
            return plainEcho && !e.isReadOnly() && e.hasSelectedText();
        case EditKind::Copy:
            return plainEcho && e.hasSelectedText();
        case EditKind::Paste:
            return !e.isReadOnly() && clipboardHasText();
        case EditKind::Clear:
            return !e.isReadOnly() && e.hasSelectedText();
        case EditKind::SelectAll:
            return !e.text().isEmpty();
        case EditKind::None:
            break;
    }
    return false;
}

template <class Edit>
bool textEditCan(const Edit& e, EditKind k) {
    const bool selected = e.textCursor().hasSelection();
    switch (k) {
        case EditKind::Undo:
            return !e.isReadOnly() && e.document()->isUndoAvailable();
        case EditKind::Cut:
            return !e.isReadOnly() && selected;
        case EditKind::Copy:
            return selected;
        case EditKind::Paste:
            return !e.isReadOnly() && e.canPaste();
        case EditKind::Clear:
            return !e.isReadOnly() && selected;
        case EditKind::SelectAll:
            return !e.document()->isEmpty();
        case EditKind::None:
            break;
    }
    return false;
}

// Deletes the selection, as the Clear command does.
void clearSelection(QLineEdit& e) {
    // del() removes the selection; Clear is only available when there is one, so no lone character
    // is deleted here.
    e.del();
}
template <class Edit>
void clearSelection(Edit& e) {
    // Works on a copy of the cursor and sets it back, so the widget's own cursor follows the
    // removal.
    QTextCursor c = e.textCursor();
    c.removeSelectedText();
    e.setTextCursor(c);
}

template <class Edit>
bool editDo(Edit& e, EditKind k) {
    switch (k) {
        case EditKind::Undo:
            e.undo();
            return true;
        case EditKind::Cut:
            e.cut();
            return true;
        case EditKind::Copy:
            e.copy();
            return true;
        case EditKind::Paste:
            e.paste();
            return true;
        case EditKind::Clear:
            clearSelection(e);
            return true;
        case EditKind::SelectAll:
            e.selectAll();
            return true;
        case EditKind::None:
            break;
    }
    return false;
}

}  // namespace

bool StandardEditCommand::isStandard(const String& itemName) {
    return editKind(itemName) != EditKind::None;
}

bool StandardEditCommand::available(const String& itemName) {
    const EditKind k = editKind(itemName);
    QWidget* f = QApplication::focusWidget();
    // Only the focused widget is asked; any other kind of widget, or no focus at all, offers no
    // command.
    if (k == EditKind::None || !f) return false;
    if (auto* e = qobject_cast<QLineEdit*>(f)) return lineEditCan(*e, k);
    if (auto* e = qobject_cast<QTextEdit*>(f)) return textEditCan(*e, k);
    if (auto* e = qobject_cast<QPlainTextEdit*>(f)) return textEditCan(*e, k);
    return false;
}

bool StandardEditCommand::perform(const String& itemName) {
    // Rechecks availability, so a shortcut that fires while the command is unavailable does
    // nothing and reports false.
    if (!available(itemName)) return false;
    const EditKind k = editKind(itemName);
    QWidget* f = QApplication::focusWidget();
    if (auto* e = qobject_cast<QLineEdit*>(f)) return editDo(*e, k);
    if (auto* e = qobject_cast<QTextEdit*>(f)) return editDo(*e, k);
    if (auto* e = qobject_cast<QPlainTextEdit*>(f)) return editDo(*e, k);
    return false;
}

struct NativeMenuBar::Impl {
    Window* owner = nullptr;
    // Becomes null if the toolkit deletes the bar first, which the destructor and height() check.
    QPointer<QMenuBar> bar;
    // Only leaf items are listed; these are the actions the enabling pass updates.
    std::vector<std::pair<QAction*, Ref<MenuItem>>> actions;

    void fill(QMenu* menu, const MenuItem& parent) {
        for (int32_t i = 0; i < parent.Count(); ++i) {
            Ref<MenuItem> item = parent.Item(i);
            // The separator test comes first, so an item with Text "-" becomes a separator even if
            // it has children.
            if (item->IsSeparator()) {
                menu->addSeparator();
            } else if (item->Count() > 0) {
                QMenu* sub = menu->addMenu(NativeBridge::menuText(item->Text));
                watch(sub);
                fill(sub, *item);
            } else {
                QAction* a = menu->addAction(NativeBridge::menuText(item->Text));
                a->setShortcut(shortcutOf(item->KeyboardShortcut));
                // The shortcut fires only while the owning window is active.
                a->setShortcutContext(Qt::WindowShortcut);
                // The lambda holds its own Ref to the item, and the action as context object ends
                // the connection together with the action.
                QObject::connect(a, &QAction::triggered, a, [this, item] {
                    NativeBridge::enter("Window.MenuCommand", [&] { owner->menuCommand(item); });
                });
                actions.emplace_back(a, item);
            }
        }
    }

    // Before a menu opens the window enables its items; once it closes every action takes
    // shortcuts again (the command itself checks the item's state).
    void watch(QMenu* menu) {
        // Any menu or submenu opening reruns the enabling pass for every action of the bar, not
        // only that menu's.
        QObject::connect(menu, &QMenu::aboutToShow, menu, [this] {
            NativeBridge::enter("Window.EnableMenuItems", [this] {
                owner->enableMenuItems();
                for (auto& [action, item] : actions)
                    action->setEnabled(item->Enabled);
            });
        });
        QObject::connect(menu, &QMenu::aboutToHide, menu, [this] {
            for (auto& [action, item] : actions)
                action->setEnabled(true);
        });
    }
};

NativeMenuBar::NativeMenuBar(Window& owner, QWidget* parent, const Ref<pf::MenuBar>& model)
    : impl_(std::make_unique<Impl>()) {
    Application::settleFont();
    impl_->owner = &owner;
    impl_->bar = new QMenuBar(parent);
    // Keeps the bar inside the window instead of handing it to a platform-wide menu bar.
    impl_->bar->setNativeMenuBar(false);
    if (!model) return;
    // Each top-level child becomes a menu with no separator or leaf test, so a childless one opens
    // empty.
    for (int32_t i = 0; i < model->Count(); ++i) {
        Ref<MenuItem> menuItem = model->Item(i);
        QMenu* menu = impl_->bar->addMenu(NativeBridge::menuText(menuItem->Text));
        impl_->watch(menu);
        impl_->fill(menu, *menuItem);
    }
}

NativeMenuBar::~NativeMenuBar() {
    if (!impl_->bar) return;
    // Nothing of the toolkit menus may reach the window any more, even if they outlive it a while.
    for (QObject* o : impl_->bar->findChildren<QObject*>())
        QObject::disconnect(o, nullptr, nullptr, nullptr);
    // Deleted later rather than at once while a toolkit entry is running.
    NativeBridge::dispose(impl_->bar);
}

QMenuBar* NativeMenuBar::widget() const {
    return impl_->bar;
}

int NativeMenuBar::height() const {
    return impl_->bar ? impl_->bar->sizeHint().height() : 0;
}

}  // namespace pf::detail
