/*
 * Opens its own X connection and takes the first screen's root. It then requires DAMAGE, and XTEST
 * when asked for; only if all of these hold does it record the DAMAGE notify code, create a 1×1
 * input-only window used for waking, and set ok_. start runs a thread that blocks on the
 * connection and hands each event, with its arrival time, to the handler. stop sets stopping_,
 * sends a message to the wake window so the blocked wait returns, and joins the thread. The
 * destructor stops before it disconnects.
 */
#include "bench/XServerWatch.h"

#include <stdlib.h>
#include <xcb/damage.h>
#include <xcb/xtest.h>

#include <utility>

XServerWatch::XServerWatch(bool needsTest) {
    connection_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection_)) return;
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection_, &xcb_damage_id);
    if (!damage || !damage->present) return;
    if (needsTest) {
        const xcb_query_extension_reply_t* test = xcb_get_extension_data(connection_, &xcb_test_id);
        if (!test || !test->present) return;
    }
    damageEvent_ = damage->first_event + XCB_DAMAGE_NOTIFY;
    free(xcb_damage_query_version_reply(connection_, xcb_damage_query_version(connection_, 1, 1),
                                        nullptr));
    wakeWindow_ = xcb_generate_id(connection_);
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, wakeWindow_, root_, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_flush(connection_);
    ok_ = true;
}

XServerWatch::~XServerWatch() {
    stop();
    xcb_disconnect(connection_);
}

void XServerWatch::start(Handler handler) {
    thread_ = std::thread([this, handler = std::move(handler)] {
        while (xcb_generic_event_t* event = xcb_wait_for_event(connection_)) {
            const auto now = std::chrono::steady_clock::now();
            if (!stopping_) handler(*event, now);
            free(event);
            if (stopping_) break;
        }
    });
}

void XServerWatch::stop() {
    if (!thread_.joinable()) return;
    stopping_ = true;
    xcb_client_message_event_t wake{};
    wake.response_type = XCB_CLIENT_MESSAGE;
    wake.format = 32;
    wake.window = wakeWindow_;
    // With an empty event mask, the event goes to the client that created the window, which is
    // this connection, so the waiting thread receives it.
    xcb_send_event(connection_, 0, wakeWindow_, 0, reinterpret_cast<const char*>(&wake));
    xcb_flush(connection_);
    thread_.join();
}
