#pragma once

#include <QImage>
#include <QString>

namespace picgen {

// Writes an opaque picture as a GIF file through giflib, with a palette of at most 256 colours.
class GifWriter {
public:
    // Returns an empty text on success, else what went wrong.
    static QString write(const QImage& image, const QString& path);
};

}  // namespace picgen
