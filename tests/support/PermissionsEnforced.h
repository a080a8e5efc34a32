#pragma once

#include <cstdint>

namespace svtest {

// While it lives, file permissions hold for the calling thread and the program's disk worker also
// when the process runs as root: the capabilities that override them (reading, searching and
// writing anything) are off, as for an ordinary user. They come back when it goes, also when a
// failed assertion leaves the test early. A process without them is not changed.
class PermissionsEnforced {
public:
    PermissionsEnforced();
    ~PermissionsEnforced();
    PermissionsEnforced(const PermissionsEnforced&) = delete;
    PermissionsEnforced& operator=(const PermissionsEnforced&) = delete;

private:
    uint32_t effective_[2] = {0, 0};
    bool changed_ = false;
};

}  // namespace svtest
