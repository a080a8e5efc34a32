#pragma once

#include <QRgb>
#include <string>

namespace svtest {

// Writes small picture files for the accessor tests: a 1x1 PNG or GIF of the colour, or a 3x2
// JPEG of it (JPEG colours are approximate).
class AssetFiles {
public:
    static void writePng(const std::string& path, QRgb colour);
    static void writeGif(const std::string& path, QRgb colour);
    static void writeJpg(const std::string& path, QRgb colour);
    // By the file name's extension.
    static void write(const std::string& path, QRgb colour);
    static void writeJunk(const std::string& path);
    static void remove(const std::string& path);
};

}  // namespace svtest
