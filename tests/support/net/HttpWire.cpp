/*
 * Minimal HTTP/1.1 text helpers for the loopback servers: header lookup on parsed requests,
 * parsing a request head out of a byte buffer, formatting a response head with default reason
 * phrases, and MD5 hex. takeRequestHead consumes what it parses, so a server can keep appending
 * incoming bytes and calling it until a head comes out.
 */
#include "tests/support/net/HttpWire.h"

#include <QByteArray>
#include <QCryptographicHash>

#include <algorithm>
#include <cctype>

namespace svtest {

// Header names match regardless of letter case.
bool ReceivedRequest::hasHeader(const std::string& name) const {
    return std::any_of(headers.begin(), headers.end(),
                       [&](const auto& h) { return wire::equalsNoCase(h.first, name); });
}

std::string ReceivedRequest::header(const std::string& name) const {
    // Gives the first match in arrival order. A missing header gives "", the same as an empty
    // value, so hasHeader is what tells them apart.
    for (const auto& [k, v] : headers)
        if (wire::equalsNoCase(k, name)) return v;
    return {};
}

namespace wire {
namespace {

std::string trim(const std::string& s) {
    // Only spaces and tabs are stripped, from both ends; an all-blank text gives "".
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

}  // namespace

bool equalsNoCase(const std::string& a, const std::string& b) {
    // Sizes are compared first, so std::equal never reads past the end of b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::optional<ReceivedRequest> takeRequestHead(std::string& buffer) {
    // The head ends at the first blank line. Its four terminating bytes are erased with it, and
    // any body or next request stays in the buffer.
    const auto end = buffer.find("\r\n\r\n");
    if (end == std::string::npos) return std::nullopt;
    const std::string head = buffer.substr(0, end);
    buffer.erase(0, end + 4);

    ReceivedRequest r;
    std::size_t pos = 0;
    bool first = true;
    // The loop runs while pos <= size so the last line, which has no CRLF left after it, is still
    // read. pos = nl + 2 then goes past the size and ends the loop.
    while (pos <= head.size()) {
        auto nl = head.find("\r\n", pos);
        if (nl == std::string::npos) nl = head.size();
        const std::string line = head.substr(pos, nl - pos);
        pos = nl + 2;
        if (first) {
            first = false;
            const auto s1 = line.find(' ');
            // "GET /a?b HTTP/1.1" gives method GET, target /a?b and version HTTP/1.1.
            const auto s2 = line.find(' ', s1 == std::string::npos ? 0 : s1 + 1);
            // A request line with fewer than two spaces gives a default request with an empty
            // method; its head has already been taken from the buffer.
            if (s1 == std::string::npos || s2 == std::string::npos) return ReceivedRequest{};
            r.method = line.substr(0, s1);
            r.target = line.substr(s1 + 1, s2 - s1 - 1);
            r.version = line.substr(s2 + 1);
            continue;
        }
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        r.headers.emplace_back(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
    }
    return r;
}

std::string reasonPhrase(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 204:
            return "No Content";
        case 206:
            return "Partial Content";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 304:
            return "Not Modified";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 407:
            return "Proxy Authentication Required";
        case 500:
            return "Internal Server Error";
        case 501:
            return "Not Implemented";
        case 502:
            return "Bad Gateway";
        // Any code not listed gets the generic phrase "Status".
        default:
            return "Status";
    }
}

std::string responseHead(int status, const std::string& reason, const HeaderList& headers) {
    // An empty reason falls back to reasonPhrase, and the header lines are written in the order
    // given.
    std::string s = "HTTP/1.1 " + std::to_string(status) + " " +
                    (reason.empty() ? reasonPhrase(status) : reason) + "\r\n";
    for (const auto& [k, v] : headers)
        s += k + ": " + v + "\r\n";
    s += "\r\n";
    return s;
}

std::string md5Hex(const std::string& text) {
    // toHex gives lower-case hex digits of the 16-byte digest.
    return QCryptographicHash::hash(QByteArray::fromStdString(text), QCryptographicHash::Md5)
        .toHex()
        .toStdString();
}

}  // namespace wire
}  // namespace svtest
