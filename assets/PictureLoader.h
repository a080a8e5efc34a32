#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/gui/Picture.h"

namespace assets {

// Loads the pictures of the catalogue from the resources folder, one cache per entry.
class PictureLoader {
public:
    // The catalogue index of an accessor name (letter case counts); the catalogue's size when
    // there is no such name.
    static std::size_t indexOf(const char* accessor);
    // The picture of catalogue entry `index`: the cached one, else loaded from its file now (and
    // kept when it could be read). Nil when there is no resources folder, no readable file, or no
    // such entry. Never raises.
    static pf::Ref<pf::Picture> get(std::size_t index);
    // Starts reading the pictures of `indexes` on one thread of its own, in that order, so that a
    // later get() finds each read. get() waits for an entry being read, and reads one the thread
    // has not reached itself, or one read from a resources folder that is no longer the one.
    // Nothing for cached, started or unknown entries. Calls of readAhead() and get() come from one
    // thread.
    static void readAhead(const std::vector<std::size_t>& indexes);
    // Waits until every read started ahead has ended; the pictures stay for get(). Called before
    // the program ends, so that no read runs while the process takes its libraries down.
    static void waitForReads();
};

}  // namespace assets
