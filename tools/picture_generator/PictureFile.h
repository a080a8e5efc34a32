#pragma once

#include <QImage>
#include <QString>

namespace picgen {

// Writes a picture in the format its file name asks for: ".png" with an alpha channel, ".jpg" as a
// JPEG, ".gif" as a GIF.
class PictureFile {
public:
    // Returns an empty text on success, else what went wrong.
    static QString write(const QImage& image, const QString& path);
};

}  // namespace picgen
