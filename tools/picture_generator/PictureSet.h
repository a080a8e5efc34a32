#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>

namespace picgen {

// The drawing of every picture, reached by its accessor name. Each painter class adds the pictures
// it draws; the generator then renders the catalogue through this set.
class PictureSet {
public:
    using Renderer = std::function<QImage()>;

    void add(const QString& accessor, Renderer renderer);

    // Catalogue entries nobody draws and drawings that are not in the catalogue, one line each.
    QStringList mismatches() const;

    // The picture of an accessor, or a null image when nothing draws it.
    QImage render(const QString& accessor) const;

private:
    std::map<QString, Renderer> renderers_;
};

}  // namespace picgen
