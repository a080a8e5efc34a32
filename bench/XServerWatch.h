#pragma once

#include <xcb/xcb.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>

// A second connection to the X server with the DAMAGE extension (and XTEST when asked for): a
// thread of its own hands each event the server sends to a handler until the watch stops.
class XServerWatch {
public:
    using Handler =
        std::function<void(const xcb_generic_event_t&, std::chrono::steady_clock::time_point)>;

    explicit XServerWatch(bool needsTest);
    ~XServerWatch();
    XServerWatch(const XServerWatch&) = delete;
    XServerWatch& operator=(const XServerWatch&) = delete;

    // Connected, with the extensions there.
    bool ok() const { return ok_; }
    xcb_connection_t* connection() const { return connection_; }
    xcb_window_t root() const { return root_; }
    // The response type of a DAMAGE notify event.
    uint8_t damageEvent() const { return damageEvent_; }

    // Hands each event to `handler` on the watch's thread, from now until stop().
    void start(Handler handler);
    // Wakes the thread and waits for its end; the handler is not called any more.
    void stop();

private:
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = XCB_NONE;
    // An unmapped window of ours: a message sent to it wakes the thread to end.
    xcb_window_t wakeWindow_ = XCB_NONE;
    uint8_t damageEvent_ = 0;
    bool ok_ = false;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
};
