/*
 * Records, in order, every event an HTTP socket raises so that tests can inspect them afterwards.
 * The constructor binds one handler per socket event. Each handler fills a SocketEvent of its kind
 * and passes it to add. add notes whether the socket reports itself connected at that moment,
 * stores the event, then runs the optional then hook. The query methods only read the stored list.
 */
#include "tests/platform/net/SocketRecorder.h"

#include <fstream>
#include <sstream>

namespace svtest {

namespace {
SocketEvent event(const char* kind) {
    SocketEvent e;
    e.kind = kind;
    return e;
}
}  // namespace

SocketRecorder::SocketRecorder(pf::HTTPSocket& socket) : socket_(socket) {
    socket.Connected.bind([this] { add(event("Connected")); });
    socket.ReceiveProgress.bind([this](int32_t received, int32_t total, const pf::String& data) {
        SocketEvent e = event("Progress");
        e.received = received;
        e.total = total;
        e.text = data.str();
        add(e);
    });
    socket.Error.bind([this](int32_t code) {
        SocketEvent e = event("Error");
        e.code = code;
        add(e);
    });
    socket.DownloadComplete.bind([this](const pf::String& url, int32_t status,
                                        const pf::HTTPSocket::Headers& headers,
                                        const pf::Ref<pf::FolderItem>& file) {
        SocketEvent e = event("Complete");
        e.status = status;
        e.text = url.str();
        e.headers = headers;
        e.file = file;
        add(e);
    });
    socket.ProxyAuthenticationRequired.bind([this](const pf::String& realm,
                                                   const pf::HTTPSocket::Headers& headers,
                                                   pf::String& u, pf::String& p) {
        // user, password and answer are read when the event fires, so a test may change them after
        // construction.
        u = user;
        p = password;
        SocketEvent e = event("Auth");
        e.text = realm.str();
        e.headers = headers;
        add(e);
        return answer;
    });
}

void SocketRecorder::add(SocketEvent e) {
    // Set here, inside the handler's call, so every kind records IsConnected() as the socket
    // reported it during that event.
    e.connected = socket_.IsConnected();
    events.push_back(e);
    // The hook runs after storing, so count and last already include the current event.
    if (then) then(events.back());
}

bool SocketRecorder::ended() const {
    // True as soon as any Complete or Error has been recorded, even if events followed it.
    return count("Complete") + count("Error") > 0;
}

int SocketRecorder::count(const std::string& kind) const {
    int n = 0;
    for (const auto& e : events)
        n += e.kind == kind;
    return n;
}

std::string SocketRecorder::shape() const {
    std::string s;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const std::string& k = events[i].kind;
        // Only the first Progress of a run is printed, e.g. Connected, Progress, Progress,
        // Complete gives "Connected Progress+ Complete".
        if (k == "Progress" && i > 0 && events[i - 1].kind == "Progress") continue;
        if (!s.empty()) s += ' ';
        s += k;
        // A lone Progress stays "Progress"; the '+' marks a run of two or more.
        if (k == "Progress" && i + 1 < events.size() && events[i + 1].kind == "Progress") s += '+';
    }
    return s;
}

std::string SocketRecorder::progressData() const {
    std::string s;
    for (const auto& e : events)
        if (e.kind == "Progress") s += e.text;
    return s;
}

}  // namespace svtest
