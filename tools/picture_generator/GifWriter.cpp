/*
 * Saves a picture as a single-frame GIF. The picture is first reduced to an indexed image with a
 * colour table. That table is padded into a giflib colour map, and the screen descriptor, image
 * descriptor and each pixel row are written in that order. Every return after the map is made
 * frees it, and the file is always closed once it has been opened. The result is an empty string
 * on success, or a message naming the step that failed.
 */
#include "tools/picture_generator/GifWriter.h"

#include <gif_lib.h>

#include <QFile>
#include <vector>

#include "tools/picture_generator/ColorQuantizer.h"

namespace picgen {
namespace {

// Prefixes giflib's text for the error code with the step; a null text becomes "unknown error".
QString gifError(const char* step, int code) {
    const char* text = GifErrorString(code);
    return QStringLiteral("%1: %2").arg(QString::fromLatin1(step),
                                        QString::fromLatin1(text ? text : "unknown error"));
}

}  // namespace

QString GifWriter::write(const QImage& image, const QString& path) {
    if (image.isNull()) return QStringLiteral("empty picture");
    const QImage indexed = ColorQuantizer::toIndexed(image);
    const QList<QRgb> table = indexed.colorTable();

    // A GIF colour map holds a power of two entries; the unused ones stay black.
    const int mapSize = 1 << GifBitSize(static_cast<int>(table.size()));
    // GifBitSize gives the bits needed for the table, so 5 colours need 3 bits and a map of 8
    // entries.
    std::vector<GifColorType> colours(static_cast<std::size_t>(mapSize), GifColorType{0, 0, 0});
    for (int i = 0; i < static_cast<int>(table.size()); ++i) {
        const QRgb c = table[i];
        colours[static_cast<std::size_t>(i)] =
            GifColorType{static_cast<GifByteType>(qRed(c)), static_cast<GifByteType>(qGreen(c)),
                         static_cast<GifByteType>(qBlue(c))};
    }
    ColorMapObject* map = GifMakeMapObject(mapSize, colours.data());
    if (!map) return QStringLiteral("cannot make the colour map");

    int error = 0;
    const QByteArray fileName = QFile::encodeName(path);
    // Passing false for the existence test lets an existing file be overwritten.
    GifFileType* gif = EGifOpenFileName(fileName.constData(), false, &error);
    if (!gif) {
        GifFreeMapObject(map);
        return gifError("open", error);
    }
    QString failure;
    // Background colour index 0; the colour resolution follows the map's bit depth.
    if (EGifPutScreenDesc(gif, indexed.width(), indexed.height(), map->BitsPerPixel, 0, map) ==
        GIF_ERROR) {
        failure = gifError("screen", gif->Error);
    } else if (EGifPutImageDesc(gif, 0, 0, indexed.width(), indexed.height(), false, nullptr) ==
               GIF_ERROR) {
        failure = gifError("image", gif->Error);
    } else {
        std::vector<GifPixelType> line(static_cast<std::size_t>(indexed.width()));
        // Only width bytes are copied from each scan line, which leaves out any row padding; the
        // loop stops at the first failed line.
        for (int y = 0; y < indexed.height() && failure.isEmpty(); ++y) {
            const uchar* row = indexed.constScanLine(y);
            std::copy(row, row + indexed.width(), line.begin());
            if (EGifPutLine(gif, line.data(), indexed.width()) == GIF_ERROR)
                failure = gifError("line", gif->Error);
        }
    }
    // Closing is attempted even after a failure so the handle is released; a close error is
    // reported only when nothing failed earlier.
    if (EGifCloseFile(gif, &error) == GIF_ERROR && failure.isEmpty())
        failure = gifError("close", error);
    GifFreeMapObject(map);
    return failure;
}

}  // namespace picgen
