#pragma once

#include <string>

#include "platform/core/String.h"

namespace pf {

// Decodes Base64 text into bytes. Line ends, spaces and other characters outside the alphabet are
// skipped; decoding stops at the first "=" padding.
std::string DecodeBase64(std::string_view text);
// Encodes bytes as one line of Base64 with "=" padding.
std::string EncodeBase64(std::string_view bytes);

}  // namespace pf
