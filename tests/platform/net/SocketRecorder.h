#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/net/HTTPSocket.h"

namespace svtest {

// One event of an HTTPSocket as its owner saw it.
struct SocketEvent {
    std::string kind;  // Connected, Progress, Error, Complete, Auth
    int32_t received = 0, total = 0;
    int32_t code = 0;        // Error
    int32_t status = 0;      // Complete
    std::string text;        // Progress: new data; Complete: url; Auth: realm
    bool connected = false;  // IsConnected() inside the handler
    pf::HTTPSocket::Headers headers;
    pf::Ref<pf::FolderItem> file;
};

// Binds every event of a socket and records them; answers credentials as told.
class SocketRecorder {
public:
    explicit SocketRecorder(pf::HTTPSocket& socket);

    std::vector<SocketEvent> events;
    std::string user = "fan";
    std::string password = "s3cret";
    bool answer = true;
    // Runs inside each handler after recording (to Close, Get again, throw...).
    std::function<void(const SocketEvent&)> then;

    // Complete or Error seen.
    bool ended() const;
    int count(const std::string& kind) const;
    // The kinds in order, a run of Progress shown once as "Progress+".
    std::string shape() const;
    const SocketEvent& last() const { return events.back(); }
    // Every Progress event's data joined.
    std::string progressData() const;

private:
    pf::HTTPSocket& socket_;
    void add(SocketEvent e);
};

}  // namespace svtest
