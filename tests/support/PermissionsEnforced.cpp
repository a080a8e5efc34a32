#include "tests/support/PermissionsEnforced.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace svtest {

namespace {

// The capabilities that let root past file permissions.
constexpr uint32_t kOverrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

bool getCaps(__user_cap_data_struct (&data)[2]) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capget, &header, data) == 0;
}

bool setCaps(__user_cap_data_struct (&data)[2]) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capset, &header, data) == 0;
}

}  // namespace

PermissionsEnforced::PermissionsEnforced() {
    __user_cap_data_struct data[2]{};
    if (!getCaps(data) || (data[0].effective & kOverrides) == 0) return;
    effective_[0] = data[0].effective;
    effective_[1] = data[1].effective;
    data[0].effective &= ~kOverrides;
    changed_ = setCaps(data);
}

PermissionsEnforced::~PermissionsEnforced() {
    if (!changed_) return;
    __user_cap_data_struct data[2]{};
    if (!getCaps(data)) return;
    data[0].effective = effective_[0];
    data[1].effective = effective_[1];
    setCaps(data);
}

}  // namespace svtest
