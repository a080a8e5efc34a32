// Preloaded into the program to try it on a slow or odd disk, and to see which disk calls its
// window's thread makes:
// - SV_SLOW_DISK_MS: each file creation, fsync, fdatasync, rename, removal and ftruncate takes
//   that long (a busy hard disk, a USB stick, a network home folder);
// - SV_SLOW_DISK_LOG: a file that gets a line for each such call of the process's main thread:
//   the wall-clock time in ms, the call, the path (empty for a descriptor);
// - SV_NO_EXCLUSIVE_RENAME: renameat2 with flags fails with EINVAL and link with EPERM, as on
//   some FUSE, SSH and SMB mounts;
// - SV_FAIL_THREADS: a list of numbers ("1,3"): the threads the process asks for with those
//   numbers (the first is 1) cannot be made (EAGAIN), as under the user's thread limit.
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdarg.h>
#include <stdio.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

template <class F>
F real(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

bool onMainThread() {
    return ::syscall(SYS_gettid) == ::getpid();
}

void slowly(const char* call, const char* path) {
    const int saved = errno;
    const char* ms = std::getenv("SV_SLOW_DISK_MS");
    const char* log = std::getenv("SV_SLOW_DISK_LOG");
    if (log && *log && onMainThread()) {
        static const auto realOpen = real<int (*)(const char*, int, ...)>("open");
        const int fd = realOpen(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
        if (fd >= 0) {
            struct timespec now;
            ::clock_gettime(CLOCK_REALTIME, &now);
            char line[4096];
            const int n =
                std::snprintf(line, sizeof line, "%lld %s %s\n",
                              static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000,
                              call, path ? path : "");
            if (n > 0)
                (void)!::write(fd, line, static_cast<size_t>(std::min<int>(n, sizeof line - 1)));
            ::close(fd);
        }
    }
    if (ms && *ms) {
        const long wait = std::atol(ms);
        struct timespec t {
            wait / 1000, (wait % 1000) * 1000000
        };
        while (::nanosleep(&t, &t) != 0 && errno == EINTR) {
        }
    }
    errno = saved;
}

bool creates(int flags) {
    return (flags & O_CREAT) != 0;
}

}  // namespace

extern "C" {

// The mode argument of an open that may create a file (0 for one that does not), and the slow
// creation.
#define SV_CREATING_OPEN(path, flags, mode)                   \
    mode_t mode = 0;                                          \
    if (creates(flags) || ((flags)&O_TMPFILE) == O_TMPFILE) { \
        va_list args;                                         \
        va_start(args, flags);                                \
        mode = va_arg(args, mode_t);                          \
        va_end(args);                                         \
        slowly("create", path);                               \
    }

int open(const char* path, int flags, ...) {
    static const auto next = real<int (*)(const char*, int, ...)>("open");
    SV_CREATING_OPEN(path, flags, mode)
    return next(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    static const auto next = real<int (*)(const char*, int, ...)>("open64");
    SV_CREATING_OPEN(path, flags, mode)
    return next(path, flags, mode);
}

int openat(int dir, const char* path, int flags, ...) {
    static const auto next = real<int (*)(int, const char*, int, ...)>("openat");
    SV_CREATING_OPEN(path, flags, mode)
    return next(dir, path, flags, mode);
}

int creat(const char* path, mode_t mode) {
    static const auto next = real<int (*)(const char*, mode_t)>("creat");
    slowly("create", path);
    return next(path, mode);
}

int fsync(int fd) {
    static const auto next = real<int (*)(int)>("fsync");
    slowly("fsync", nullptr);
    return next(fd);
}

int fdatasync(int fd) {
    static const auto next = real<int (*)(int)>("fdatasync");
    slowly("fdatasync", nullptr);
    return next(fd);
}

int rename(const char* from, const char* to) {
    static const auto next = real<int (*)(const char*, const char*)>("rename");
    slowly("rename", to);
    return next(from, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
    static const auto next = real<int (*)(int, const char*, int, const char*)>("renameat");
    slowly("rename", to);
    return next(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
    static const auto next =
        real<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
    if (flags && std::getenv("SV_NO_EXCLUSIVE_RENAME")) {
        errno = EINVAL;
        return -1;
    }
    slowly("rename", to);
    return next(fromDir, from, toDir, to, flags);
}

int link(const char* from, const char* to) {
    static const auto next = real<int (*)(const char*, const char*)>("link");
    if (std::getenv("SV_NO_EXCLUSIVE_RENAME")) {
        errno = EPERM;
        return -1;
    }
    slowly("link", to);
    return next(from, to);
}

int unlink(const char* path) {
    static const auto next = real<int (*)(const char*)>("unlink");
    slowly("unlink", path);
    return next(path);
}

int unlinkat(int dir, const char* path, int flags) {
    static const auto next = real<int (*)(int, const char*, int)>("unlinkat");
    slowly("unlink", path);
    return next(dir, path, flags);
}

int ftruncate(int fd, off_t length) {
    static const auto next = real<int (*)(int, off_t)>("ftruncate");
    slowly("ftruncate", nullptr);
    return next(fd, length);
}

int ftruncate64(int fd, off64_t length) {
    static const auto next = real<int (*)(int, off64_t)>("ftruncate64");
    slowly("ftruncate", nullptr);
    return next(fd, length);
}

int pthread_create(pthread_t* thread, const pthread_attr_t* attr, void* (*start)(void*),
                   void* arg) {
    static const auto next =
        real<int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*)>("pthread_create");
    static std::atomic<int> asked{0};
    const std::string number = "," + std::to_string(++asked) + ",";
    if (const char* fail = std::getenv("SV_FAIL_THREADS");
        fail && ("," + std::string(fail) + ",").find(number) != std::string::npos)
        return EAGAIN;
    return next(thread, attr, start, arg);
}
}
