#pragma once

#include <array>
#include <cstddef>

namespace assets {

// One picture of the resources folder: the name of its accessor and the name of its file.
struct PictureEntry {
    const char* accessor;
    const char* fileName;
};

inline constexpr std::size_t kPictureCount = 203;

// Every picture the user interface draws from an image file, grouped by family: 48 team flags
// (".gif"), placeholder flags, event, role and statistic symbols, control skins, icons, the table
// backdrop (".jpg") and cell decorations. An accessor's name is its file name without the
// extension and without hyphens.
extern const std::array<PictureEntry, kPictureCount> kPictureCatalogue;

}  // namespace assets
