#pragma once

#include "platform/core/Exception.h"
#include "platform/core/String.h"

namespace pf {

// The platform layer's shared modules: the parts that need libraries of their own (the network's,
// the secret store's), loaded at their first use so that the program's start loads none of those
// libraries. A module is loaded only from the program's own folder, where the build puts it (a test
// or a benchmark elsewhere in the build sets the build's folder), and only when it answers this
// build's stamp (ModuleStamp.h): one of another build is refused as a missing one is. A module once
// loaded stays.
class PlatformModule {
public:
    // The function `name` of the module file `fileName`; nullptr when the module is missing, cannot
    // be loaded, is of another build or lacks the function (said once per module on stderr).
    static void* function(const char* fileName, const char* name);
    // What the module's factory `entry` makes (new, for the caller to delete); the exceptions the
    // module catches at its entries from the toolkit go to the program's handler. nullptr when the
    // module or its factory is missing.
    template <class T>
    static T* make(const char* fileName, const char* entry) {
        const auto factory = reinterpret_cast<T* (*)(UnhandledHandler)>(function(fileName, entry));
        return factory ? factory(&reportUnhandled) : nullptr;
    }
    // Looks for the modules in `folder` only (tests); an empty one restores the default, the
    // program's folder.
    static void setFolder(const String& folder);
    // The folder set, "" when none is.
    static String folder();
};

}  // namespace pf
