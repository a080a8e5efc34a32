/*
 * Writes the small picture files and the junk file that the accessor tests place in their
 * resources folders, choosing the format from the file extension. PNG and JPEG come from a filled
 * QImage. The GIF is put together byte by byte, so its single pixel has exactly the given colour.
 */
#include "tests/assets/AssetFiles.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <array>

namespace svtest {

namespace {

// A 1x1 GIF; bytes 13-15 are the colour of its one palette entry in use.
std::array<unsigned char, 35> gifBytes(QRgb colour) {
    // qRed, qGreen and qBlue take the colour's 8-bit components, and its alpha is dropped.
    return {'G',
            'I',
            'F',
            '8',
            '9',
            'a',
            0x01,
            0x00,
            0x01,
            0x00,
            0x80,
            0x00,
            0x00,
            static_cast<unsigned char>(qRed(colour)),
            static_cast<unsigned char>(qGreen(colour)),
            static_cast<unsigned char>(qBlue(colour)),
            0x00,
            0x00,
            0x00,
            0x2C,
            0x00,
            0x00,
            0x00,
            0x00,
            0x01,
            0x00,
            0x01,
            0x00,
            0x00,
            0x02,
            0x02,
            0x44,
            0x01,
            0x00,
            0x3B};
}

void writeBytes(const std::string& path, const char* data, qint64 size) {
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path;
    // A failed ASSERT here returns only from this helper, but it still marks the running test as
    // failed.
    ASSERT_EQ(f.write(data, size), size);
}

bool endsWith(const std::string& s, const std::string& tail) {
    // The size check keeps the unsigned subtraction from wrapping when tail is longer than s.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

void AssetFiles::writePng(const std::string& path, QRgb colour) {
    QImage img(1, 1, QImage::Format_RGB32);
    img.fill(colour);
    ASSERT_TRUE(img.save(QString::fromStdString(path), "PNG")) << path;
}

void AssetFiles::writeGif(const std::string& path, QRgb colour) {
    const auto bytes = gifBytes(colour);
    writeBytes(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

void AssetFiles::writeJpg(const std::string& path, QRgb colour) {
    QImage img(3, 2, QImage::Format_RGB32);
    img.fill(colour);
    // Quality 100 keeps the colour as close as JPEG allows, but it is still approximate.
    ASSERT_TRUE(img.save(QString::fromStdString(path), "JPG", 100)) << path;
}

void AssetFiles::write(const std::string& path, QRgb colour) {
    // The match is case-sensitive, and any other name, ".PNG" included, is written as PNG.
    if (endsWith(path, ".gif")) {
        writeGif(path, colour);
    } else if (endsWith(path, ".jpg")) {
        writeJpg(path, colour);
    } else {
        writePng(path, colour);
    }
}

void AssetFiles::writeJunk(const std::string& path) {
    const char junk[] = "this is no picture";
    // sizeof counts the terminating NUL, so one is subtracted to leave it out of the file.
    writeBytes(path, junk, sizeof junk - 1);
}

void AssetFiles::remove(const std::string& path) {
    // Fails the current test when the file does not exist or cannot be removed.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(path))) << path;
}

}  // namespace svtest
