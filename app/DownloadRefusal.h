#pragma once

#include "platform/core/String.h"

// Why a download was refused, where there is more to say than that it failed. The window says it
// in its language.
struct DownloadRefusal {
    enum class Kind {
        None,
        // It could not be written where the results go: `file` names that file, `reason` is the
        // system's text for the error (a full disk, a file-size limit).
        Unsaved,
        // It is in an encoding the program does not read, named by `reason`.
        EncodingNotRead,
        // It holds bytes that are not of its encoding (UTF-16 or UTF-32), named by `reason`.
        EncodingNotWhole,
    };
    Kind kind = Kind::None;
    pf::String file;
    pf::String reason;
};
