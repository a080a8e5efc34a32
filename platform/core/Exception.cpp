/*
 * Reports exceptions that reached a toolkit entry, through the handler set by setUnhandledHandler,
 * else to stderr; the handler is atomic so it can be set and read on different threads.
 */
#include "platform/core/Exception.h"

#include <atomic>
#include <cstdio>

namespace pf {

namespace {
std::atomic<UnhandledHandler> g_handler{nullptr};
}

void reportUnhandled(const std::exception& e, const char* where) noexcept {
    try {
        if (UnhandledHandler h = g_handler.load()) {
            h(e, where);
            return;
        }
        std::fprintf(stderr, "Unhandled exception in %s: %s\n", where ? where : "?", e.what());
    } catch (...) {
        std::fputs("Unhandled exception while reporting an exception\n", stderr);
    }
}

void setUnhandledHandler(UnhandledHandler handler) {
    g_handler.store(handler);
}

}  // namespace pf
