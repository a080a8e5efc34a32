#include "tools/picture_generator/PictureFile.h"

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

QString writeWithQt(const QImage& image, const QString& path, const QByteArray& format) {
    QImageWriter writer(path, format);
    if (format == "jpeg") writer.setQuality(kFileSettings.jpegQuality);
    if (format == "png") writer.setCompression(kFileSettings.pngCompression);
    if (!writer.write(image)) return writer.errorString();
    return {};
}

}  // namespace

QString PictureFile::write(const QImage& image, const QString& path) {
    if (path.endsWith(QLatin1String(".gif"))) return GifWriter::write(image, path);
    if (path.endsWith(QLatin1String(".jpg")))
        return writeWithQt(image.convertToFormat(QImage::Format_RGB32), path, "jpeg");
    if (path.endsWith(QLatin1String(".png")))
        return writeWithQt(image.convertToFormat(QImage::Format_ARGB32), path, "png");
    return QStringLiteral("unknown picture format: %1").arg(path);
}

}  // namespace picgen
