#pragma once

#include "platform/core/Ref.h"
#include "platform/gui/Window.h"

namespace pf {

// The implicit single instance of a window class T: made (and opened) on first use, the same
// window on every later use, the closing window while it closes, and a new one once it is closed.
template <class T>
class ImplicitInstance {
public:
    static Ref<T> get() {
        Ref<T>& slot = holder();
        if (!slot || slot->isClosed()) slot = Window::create<T>();
        return slot;
    }

    // The instance if one is open (or closing), else nil. Makes nothing.
    static Ref<T> existing() {
        Ref<T>& slot = holder();
        if (slot && slot->isClosed()) return nullptr;
        return slot;
    }

private:
    // Never destroyed: a window must not outlive the toolkit, and the process ends with it.
    static Ref<T>& holder() {
        static Ref<T>* slot = new Ref<T>();
        return *slot;
    }
};

}  // namespace pf
