#pragma once

#include <string>
#include <vector>

#include "platform/io/TextInputStream.h"

namespace svtest {

// Every line the stream still holds, as bytes.
inline std::vector<std::string> readLines(pf::TextInputStream& in) {
    std::vector<std::string> lines;
    while (!in.EndOfFile())
        lines.push_back(in.ReadLineBytes());
    return lines;
}

}  // namespace svtest
