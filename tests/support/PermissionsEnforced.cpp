#include "tests/support/PermissionsEnforced.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "platform/io/DiskWorker.h"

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

// Sets the calling thread's effective capabilities to these; true when done.
bool setEffective(uint32_t low, uint32_t high) {
    __user_cap_data_struct data[2]{};
    if (!getCaps(data)) return false;
    data[0].effective = low;
    data[1].effective = high;
    return setCaps(data);
}

// The same on the program's disk worker, whose thread does the program's writes.
void setEffectiveOnDiskWorker(uint32_t low, uint32_t high) {
    pf::DiskWorker::post([low, high] { setEffective(low, high); });
    pf::DiskWorker::waitForAll();
}

}  // namespace

PermissionsEnforced::PermissionsEnforced() {
    __user_cap_data_struct data[2]{};
    if (!getCaps(data) || (data[0].effective & kOverrides) == 0) return;
    effective_[0] = data[0].effective;
    effective_[1] = data[1].effective;
    changed_ = setEffective(effective_[0] & ~kOverrides, effective_[1]);
    if (changed_) setEffectiveOnDiskWorker(effective_[0] & ~kOverrides, effective_[1]);
}

PermissionsEnforced::~PermissionsEnforced() {
    if (!changed_) return;
    setEffective(effective_[0], effective_[1]);
    setEffectiveOnDiskWorker(effective_[0], effective_[1]);
}

}  // namespace svtest
