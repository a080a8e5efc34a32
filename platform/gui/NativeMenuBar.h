#pragma once

#include <memory>

#include "platform/core/Ref.h"
#include "platform/core/String.h"

// Layer-internal: the toolkit menu bar that shows a MenuBar model on one window, and the standard
// editing commands that act on the focused text control.
class QMenuBar;
class QWidget;

namespace pf {

class MenuBar;
class Window;

namespace detail {

class NativeMenuBar {
public:
    // Builds the toolkit menus of `model` as a child of `parent`; choosing an item calls
    // owner.menuCommand, opening a menu runs owner.enableMenuItems first.
    NativeMenuBar(Window& owner, QWidget* parent, const Ref<pf::MenuBar>& model);
    ~NativeMenuBar();
    NativeMenuBar(const NativeMenuBar&) = delete;
    NativeMenuBar& operator=(const NativeMenuBar&) = delete;

    QMenuBar* widget() const;
    // The height the bar takes above the window's content.
    int height() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The platform layer's built-in editing commands, by the name of their menu item ("EditUndo",
// "EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll").
class StandardEditCommand {
public:
    static bool isStandard(const String& itemName);
    // Whether the focused control can carry out the command now.
    static bool available(const String& itemName);
    // Carries it out on the focused control; false when it could not.
    static bool perform(const String& itemName);
};

}  // namespace detail
}  // namespace pf
