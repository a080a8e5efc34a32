#include "platform/io/DiskSync.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/io/FolderItem.h"

namespace pf {

namespace {

std::function<int(DiskSync::Kind, const String&)>& hook() {
    static std::function<int(DiskSync::Kind, const String&)> h;
    return h;
}

// The system's sync of the open item (or the hook in its place): 0 when done, else the code.
int syncCall(int fd, const FolderItem& item, DiskSync::Kind kind) {
    if (hook()) return hook()(kind, item.AbsolutePath());
    const int rc = kind == DiskSync::Kind::File ? ::fdatasync(fd) : ::fsync(fd);
    return rc == 0 ? 0 : (errno ? errno : EIO);
}

// Opens the item without following a link (a file) and syncs it: its data only for a file, the
// entries too for a folder. A file system without the step has nothing to lose. 0 when done, else
// the system's code.
int sync(const FolderItem& item, DiskSync::Kind kind) {
    const bool isFile = kind == DiskSync::Kind::File;
    const int fd = ::open(item.AbsolutePath().c_str(),
                          O_RDONLY | O_CLOEXEC | O_NOCTTY | (isFile ? O_NOFOLLOW : O_DIRECTORY));
    if (fd < 0) return errno ? errno : EIO;
    int error;
    do {
        error = syncCall(fd, item, kind);
    } while (error == EINTR);
    if (error == EINVAL || error == ENOTSUP || error == ENOSYS) error = 0;
    ::close(fd);
    return error;
}

bool answer(int code, int* error) {
    if (error) *error = code;
    return code == 0;
}

}  // namespace

bool DiskSync::file(const FolderItem& file, int* error) {
    return answer(sync(file, Kind::File), error);
}

bool DiskSync::folder(const FolderItem& folder, int* error) {
    return answer(sync(folder, Kind::Folder), error);
}

void DiskSync::setHook(std::function<int(Kind, const String&)> h) {
    hook() = std::move(h);
}

}  // namespace pf
