// Preloaded into the program by the endings test. The first time the program lets go of its lock on
// the folder SV_HOLD_UNLOCK_OF (or on the kept file ".lock" in it), it waits first: it opens the
// FIFO SV_HOLD_FIFO, which returns once the test has opened it for writing, and reads it until the
// test closes it. So the test acts while the program ends: its loop over, its last save done, the
// application object going.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace {

bool sameItem(const struct stat& a, const char* path) {
    struct stat b;
    return ::stat(path, &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The descriptor is the folder's lock, on the folder or on its kept file.
bool locksTheFolder(int fd) {
    const char* folder = std::getenv("SV_HOLD_UNLOCK_OF");
    struct stat held;
    if (!folder || ::fstat(fd, &held) != 0) return false;
    return sameItem(held, folder) || sameItem(held, (std::string(folder) + "/.lock").c_str());
}

void waitForTheTest() {
    const char* fifo = std::getenv("SV_HOLD_FIFO");
    if (!fifo) return;
    int fd;
    do {
        fd = ::open(fifo, O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return;
    char byte;
    for (;;) {
        const ssize_t n = ::read(fd, &byte, 1);
        if (n == 0 || (n < 0 && errno != EINTR)) break;
    }
    ::close(fd);
}

}  // namespace

extern "C" int flock(int fd, int operation) {
    using Flock = int (*)(int, int);
    static const auto next = reinterpret_cast<Flock>(::dlsym(RTLD_NEXT, "flock"));
    static bool held = false;
    if ((operation & LOCK_UN) && !held && locksTheFolder(fd)) {
        held = true;
        waitForTheTest();
    }
    return next(fd, operation);
}
