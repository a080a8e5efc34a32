/*
 * Returns the number after the first status line that begins with the field, or -1.
 */
#include "bench/ProcStatus.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

long procStatusKiB(const char* field, long pid) {
    std::ifstream in(pid ? "/proc/" + std::to_string(pid) + "/status" : "/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::strlen(field));
    return -1;
}
