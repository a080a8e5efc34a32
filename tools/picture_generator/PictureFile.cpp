/*
 * Saves a generated image to disk, choosing the encoder from the ending of the path, then sets the
 * file's mode to 0644. Each function here reports failure as a non-empty message and success as an
 * empty string, so callers test isEmpty().
 */
#include "tools/picture_generator/PictureFile.h"

#include <QFile>
#include <QImageWriter>

#include "tools/picture_generator/GifWriter.h"

namespace picgen {
namespace {

// Encoder settings.
struct FileSettings {
    int jpegQuality;
    int pngCompression;
};
constexpr FileSettings kFileSettings{90, 9};

// 0644.
constexpr QFile::Permissions kPictureMode =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;

QString writeWithQt(const QImage& image, const QString& path, const QByteArray& format) {
    QImageWriter writer(path, format);
    if (format == "jpeg") writer.setQuality(kFileSettings.jpegQuality);
    if (format == "png") writer.setCompression(kFileSettings.pngCompression);
    if (!writer.write(image)) return writer.errorString();
    return {};
}

// The ending test is case-sensitive, so "logo.PNG" matches none of the three and yields the
// unknown-format message. JPEG has no alpha, so the image is flattened to RGB32 first, while PNG
// keeps ARGB32.
QString writeByFormat(const QImage& image, const QString& path) {
    if (path.endsWith(QLatin1String(".gif"))) return GifWriter::write(image, path);
    if (path.endsWith(QLatin1String(".jpg")))
        return writeWithQt(image.convertToFormat(QImage::Format_RGB32), path, "jpeg");
    if (path.endsWith(QLatin1String(".png")))
        return writeWithQt(image.convertToFormat(QImage::Format_ARGB32), path, "png");
    return QStringLiteral("unknown picture format: %1").arg(path);
}

}  // namespace

QString PictureFile::write(const QImage& image, const QString& path) {
    const QString failure = writeByFormat(image, path);
    // The mode is set only after a successful encode; a failed write returns its own message and
    // leaves the mode alone.
    if (!failure.isEmpty()) return failure;
    // Readable by every user of the installation (the GIF library creates files owner-only).
    if (!QFile::setPermissions(path, kPictureMode))
        return QStringLiteral("cannot set the mode of %1").arg(path);
    return {};
}

}  // namespace picgen
