#include "assets/PictureLoader.h"

#include <array>
#include <cstring>
#include <exception>
#include <future>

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

// The entries being read by prefetch().
std::array<std::future<pf::Ref<pf::Picture>>, kPictureCount>& pending() {
    static std::array<std::future<pf::Ref<pf::Picture>>, kPictureCount> reads;
    return reads;
}

pf::Ref<pf::FolderItem> fileOf(const char* fileName) {
    try {
        pf::Ref<pf::FolderItem> folder = pf::KnownFolder::Resources();
        return folder ? folder->Child(fileName) : nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
}

pf::Ref<pf::Picture> open(const pf::Ref<pf::FolderItem>& item) {
    try {
        return item ? pf::Picture::open(*item) : nullptr;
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
    std::future<pf::Ref<pf::Picture>>& read = pending()[index];
    if (!slot && read.valid()) slot = read.get();
    if (!slot) slot = open(fileOf(kPictureCatalogue[index].fileName));
    return slot;
}

void PictureLoader::prefetch(std::size_t index) {
    if (index >= kPictureCatalogue.size() || cache()[index] || pending()[index].valid()) return;
    // The file is found here; only the reading and decoding run on the other thread.
    pf::Ref<pf::FolderItem> item = fileOf(kPictureCatalogue[index].fileName);
    if (!item) return;
    try {
        pending()[index] = std::async(std::launch::async, [item] { return open(item); });
    } catch (const std::exception&) {
        // No thread to be had: get() reads it.
    }
}

void PictureLoader::waitForReads() {
    for (std::future<pf::Ref<pf::Picture>>& read : pending())
        if (read.valid()) read.wait();
}

}  // namespace assets
