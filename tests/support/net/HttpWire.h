#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "tests/support/net/LocalHttpServer.h"

// Small pieces of HTTP/1.1 shared by the loopback test servers.
namespace svtest::wire {

// Parses a request head from the front of `buffer` when the blank line has arrived; removes it from
// the buffer. Nothing when incomplete; a request with method "" when malformed.
std::optional<ReceivedRequest> takeRequestHead(std::string& buffer);

// The usual reason phrase of a status ("OK", "Not Found", ...).
std::string reasonPhrase(int status);

// "HTTP/1.1 <status> <reason>\r\n" plus the header lines and the blank line.
std::string responseHead(int status, const std::string& reason, const HeaderList& headers);

// Lower-case hex MD5 of a text.
std::string md5Hex(const std::string& text);

// Case-insensitive ASCII comparison.
bool equalsNoCase(const std::string& a, const std::string& b);

}  // namespace svtest::wire
