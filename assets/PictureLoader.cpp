#include "assets/PictureLoader.h"

#include <array>
#include <cstring>
#include <exception>

#include "assets/PictureCatalogue.h"
#include "platform/io/FolderItem.h"
#include "platform/io/KnownFolder.h"

namespace assets {

namespace {

// Once a picture is here it stays for the life of the process.
std::array<pf::Ref<pf::Picture>, kPictureCount>& cache() {
    static std::array<pf::Ref<pf::Picture>, kPictureCount> pictures;
    return pictures;
}

pf::Ref<pf::Picture> load(const char* fileName) {
    try {
        pf::Ref<pf::FolderItem> folder = pf::KnownFolder::Resources();
        if (!folder) return nullptr;
        pf::Ref<pf::FolderItem> item = folder->Child(fileName);
        if (!item) return nullptr;
        return pf::Picture::open(*item);
    } catch (const std::exception&) {
        return nullptr;
    }
}

}  // namespace

std::size_t PictureLoader::indexOf(const char* accessor) {
    for (std::size_t i = 0; i < kPictureCatalogue.size(); ++i) {
        if (std::strcmp(kPictureCatalogue[i].accessor, accessor) == 0) return i;
    }
    return kPictureCatalogue.size();
}

pf::Ref<pf::Picture> PictureLoader::get(std::size_t index) {
    if (index >= kPictureCatalogue.size()) return nullptr;
    pf::Ref<pf::Picture>& slot = cache()[index];
    if (!slot) slot = load(kPictureCatalogue[index].fileName);
    return slot;
}

}  // namespace assets
