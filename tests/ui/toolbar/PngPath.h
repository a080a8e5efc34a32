#pragma once

#include <cstdlib>
#include <string>

#include "tests/support/TestEnvironment.h"

namespace svtest {

// Where a test writes a picture to look at: the folder SV_PNG_DIR names, else the scratch folder.
inline std::string pngPath(const std::string& name) {
    const char* dir = std::getenv("SV_PNG_DIR");
    return (dir && *dir ? std::string(dir) : scratchRoot()) + "/" + name;
}

}  // namespace svtest
