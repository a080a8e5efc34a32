#include "platform/io/DiskSync.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/io/FolderItem.h"

namespace pf {

namespace {

std::function<bool(DiskSync::Kind, const String&)>& hook() {
    static std::function<bool(DiskSync::Kind, const String&)> h;
    return h;
}

// Opens the item without following a link (a file) and syncs it: its data only for a file, the
// entries too for a folder. A file system without the step has nothing to lose.
bool sync(const FolderItem& item, DiskSync::Kind kind) {
    if (hook()) return hook()(kind, item.AbsolutePath());
    const bool isFile = kind == DiskSync::Kind::File;
    const int fd = ::open(item.AbsolutePath().c_str(),
                          O_RDONLY | O_CLOEXEC | O_NOCTTY | (isFile ? O_NOFOLLOW : O_DIRECTORY));
    if (fd < 0) return false;
    int rc;
    do {
        rc = isFile ? ::fdatasync(fd) : ::fsync(fd);
    } while (rc != 0 && errno == EINTR);
    const bool ok = rc == 0 || errno == EINVAL || errno == ENOTSUP || errno == ENOSYS;
    ::close(fd);
    return ok;
}

}  // namespace

bool DiskSync::file(const FolderItem& file) {
    return sync(file, Kind::File);
}

bool DiskSync::folder(const FolderItem& folder) {
    return sync(folder, Kind::Folder);
}

void DiskSync::setHook(std::function<bool(Kind, const String&)> h) {
    hook() = std::move(h);
}

}  // namespace pf
