/*
 * Keeps one renderer per accessor name and checks those names against the asset catalogue in both
 * directions.
 */
#include "tools/picture_generator/PictureSet.h"

#include <set>

#include "assets/PictureCatalogue.h"

namespace picgen {

// A second add with the same accessor replaces the first renderer.
void PictureSet::add(const QString& accessor, Renderer renderer) {
    renderers_[accessor] = std::move(renderer);
}

QStringList PictureSet::mismatches() const {
    QStringList problems;
    std::set<QString> listed;
    // This pass records every catalogue name so that the second pass can find renderers the
    // catalogue lacks.
    for (const assets::PictureEntry& entry : assets::kPictureCatalogue) {
        const QString name = QString::fromLatin1(entry.accessor);
        listed.insert(name);
        if (renderers_.find(name) == renderers_.end())
            problems << QStringLiteral("not drawn: %1").arg(name);
    }
    for (const auto& [name, renderer] : renderers_)
        if (listed.find(name) == listed.end())
            problems << QStringLiteral("not in the catalogue: %1").arg(name);
    return problems;
}

QImage PictureSet::render(const QString& accessor) const {
    const auto it = renderers_.find(accessor);
    if (it == renderers_.end()) return {};
    // The renderer runs on every call, and nothing is cached.
    return it->second();
}

}  // namespace picgen
