/*
 * Ties the picture catalogue to the accessor functions listed by SV_PICTURE_ACCESSORS. Each
 * catalogue entry must name exactly one accessor, and each accessor must load its own entry's file
 * from a temporary resources folder. The files are told apart by a marker colour derived from the
 * entry's index.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "assets/PictureAccessors.h"
#include "assets/PictureCatalogue.h"
#include "platform/gui/Graphics.h"
#include "platform/io/KnownFolder.h"
#include "tests/assets/AssetFiles.h"
#include "tests/support/TestEnvironment.h"

namespace {

using Accessor = pf::Ref<pf::Picture> (*)();

const std::map<std::string, Accessor>& accessors() {
// Expands each listed name into a {"name", &name} pair. A repeated name would collapse in the map
// and make the size comparison fail.
#define SV_ACCESSOR_ENTRY(name) {#name, &name},
    static const std::map<std::string, Accessor> all = {SV_PICTURE_ACCESSORS(SV_ACCESSOR_ENTRY)};
#undef SV_ACCESSOR_ENTRY
    return all;
}

// The colour that marks the file of catalogue entry i.
QRgb marker(std::size_t i) {
    // The red component equals the index, so entry 3 is written as (3, 252, 77) and is read back
    // as red 3.
    return qRgb(static_cast<int>(i), 255 - static_cast<int>(i), 77);
}

TEST(AccessorCatalogue, EveryNameHasItsAccessorAndNoneMore) {
    EXPECT_EQ(accessors().size(), assets::kPictureCatalogue.size());
    for (const auto& entry : assets::kPictureCatalogue) {
        EXPECT_EQ(accessors().count(entry.accessor), 1u) << entry.accessor;
    }
}

TEST(AccessorCatalogue, EveryAccessorLoadsItsOwnFile) {
    const std::string dir = svtest::makeTempDir("resources");
    for (std::size_t i = 0; i < assets::kPictureCatalogue.size(); ++i) {
        svtest::AssetFiles::write(dir + "/" + assets::kPictureCatalogue[i].fileName, marker(i));
    }
    pf::KnownFolder::setResourcesPath(dir);
    for (std::size_t i = 0; i < assets::kPictureCatalogue.size(); ++i) {
        const auto& entry = assets::kPictureCatalogue[i];
        auto it = accessors().find(entry.accessor);
        ASSERT_NE(it, accessors().end()) << entry.accessor;
        auto p = it->second();
        ASSERT_TRUE(p) << entry.accessor << " " << entry.fileName;
        const pf::Color c = p->Graphics()->Pixel(0, 0);
        // JPEG is lossy, so red may differ by up to 4. The other formats must match exactly.
        if (std::string(entry.fileName).find(".jpg") != std::string::npos) {
            EXPECT_NEAR(c.Red(), qRed(marker(i)), 4) << entry.accessor;
        } else {
            EXPECT_EQ(c.Red(), qRed(marker(i))) << entry.accessor;
        }
        // A second call must return the same object, the one the accessor keeps.
        EXPECT_EQ(it->second(), p);
    }
    // Cleared so that later tests do not load from this temporary folder.
    pf::KnownFolder::setResourcesPath("");
}

}  // namespace
