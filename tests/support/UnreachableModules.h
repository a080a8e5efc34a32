#pragma once

#include <string>

#include "platform/core/String.h"

namespace svtest {

// While it lives, the layer's module `fileName` is out of the program's reach in one way; the
// folders are put back when it goes.
class UnreachableModules {
public:
    enum class Way {
        EmptyFolderSet,       // the modules' folder set to an empty one
        ProgramsFolderEmpty,  // no folder set and none beside the program (the build's has it)
        OfAnotherBuild,       // the folder set holds one of that name from another build
    };
    static constexpr Way kWays[] = {Way::EmptyFolderSet, Way::ProgramsFolderEmpty,
                                    Way::OfAnotherBuild};
    static const char* name(Way way);

    UnreachableModules(Way way, const std::string& fileName);
    ~UnreachableModules();
    UnreachableModules(const UnreachableModules&) = delete;
    UnreachableModules& operator=(const UnreachableModules&) = delete;

private:
    pf::String before_;
};

}  // namespace svtest
