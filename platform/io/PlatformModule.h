#pragma once

#include "platform/core/Exception.h"
#include "platform/core/String.h"

namespace pf {

// The platform layer's shared modules: the parts that need libraries of their own (the network's,
// the secret store's), loaded at their first use so that the program's start loads none of those
// libraries. A module lies beside the program, where the build puts it; a program elsewhere in the
// build (a test, a benchmark) finds it where the build made it. A module once loaded stays.
class PlatformModule {
public:
    // The function `name` of the module file `fileName`; nullptr when the module is missing, cannot
    // be loaded or lacks the function (said once per module on stderr).
    static void* function(const char* fileName, const char* name);
    // What the module's factory `entry` makes (new, for the caller to delete); the exceptions the
    // module catches at its entries from the toolkit go to the program's handler. nullptr when the
    // module or its factory is missing.
    template <class T>
    static T* make(const char* fileName, const char* entry) {
        const auto factory = reinterpret_cast<T* (*)(UnhandledHandler)>(function(fileName, entry));
        return factory ? factory(&reportUnhandled) : nullptr;
    }
    // Looks for the modules in `folder` only (tests); an empty one restores the default.
    static void setFolder(const String& folder);
};

}  // namespace pf
