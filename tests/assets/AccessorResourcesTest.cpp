/*
 * Loads every catalogued picture from the real resources folder through its accessor. Its width,
 * height and whether it has a mask are compared with what QImage reads from the same file.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <map>
#include <string>

#include "assets/PictureAccessors.h"
#include "assets/PictureCatalogue.h"
#include "platform/io/KnownFolder.h"

namespace {

using Accessor = pf::Ref<pf::Picture> (*)();

// The shipped pictures, as the build draws them, through their accessors.
TEST(AccessorResources, EveryShippedPictureLoadsAtItsSize) {
#define SV_ACCESSOR_ENTRY(name) {#name, &name},
    // at() throws for a catalogue name without an accessor, which fails the test.
    const std::map<std::string, Accessor> accessors = {SV_PICTURE_ACCESSORS(SV_ACCESSOR_ENTRY)};
#undef SV_ACCESSOR_ENTRY
    pf::KnownFolder::setResourcesPath(SV_RESOURCES_DIR);
    for (const auto& entry : assets::kPictureCatalogue) {
        const QImage file(QString(SV_RESOURCES_DIR "/") + entry.fileName);
        ASSERT_FALSE(file.isNull()) << entry.fileName;
        auto p = accessors.at(entry.accessor)();
        ASSERT_TRUE(p) << entry.accessor;
        EXPECT_EQ(p->Width(), file.width()) << entry.accessor;
        EXPECT_EQ(p->Height(), file.height()) << entry.accessor;
        // Transparency in the file becomes the mask.
        EXPECT_EQ(static_cast<bool>(p->Mask(false)), file.hasAlphaChannel()) << entry.accessor;
    }
    // Cleared so that later tests do not load from the shipped folder.
    pf::KnownFolder::setResourcesPath("");
}

}  // namespace
