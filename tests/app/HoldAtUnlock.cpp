// Preloaded into the program by the endings test, to hold it at one place of its end while the test
// acts: SV_HOLD_AT says where. "unlock" (or none): the first time the program lets go of its lock
// on the folder SV_HOLD_UNLOCK_OF (or on the kept file ".lock" in it), its loop over, its last save
// done, the application object going. "toolkit": as the toolkit closes its display connection.
// "exit": after the program's own end, as the process unloads its libraries. There it opens the
// FIFO SV_HOLD_FIFO, which returns once the test has opened it for writing, and reads it until the
// test closes it.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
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

// The program is held at `place`.
bool holdsAt(const char* place) {
    const char* at = std::getenv("SV_HOLD_AT");
    return std::strcmp(at && *at ? at : "unlock", place) == 0;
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
    if ((operation & LOCK_UN) && !held && holdsAt("unlock") && locksTheFolder(fd)) {
        held = true;
        waitForTheTest();
    }
    return next(fd, operation);
}

struct xcb_connection_t;

extern "C" void xcb_disconnect(xcb_connection_t* connection) {
    using Disconnect = void (*)(xcb_connection_t*);
    static const auto next = reinterpret_cast<Disconnect>(::dlsym(RTLD_NEXT, "xcb_disconnect"));
    static bool held = false;
    if (!held && holdsAt("toolkit")) {
        held = true;
        waitForTheTest();
    }
    next(connection);
}

// Loaded first, unloaded last: after the program's own end.
__attribute__((destructor)) static void holdAtTheExit() {
    if (holdsAt("exit")) waitForTheTest();
}
