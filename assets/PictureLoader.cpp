#include "assets/PictureLoader.h"

#include <array>
#include <atomic>
#include <cstring>
#include <exception>
#include <future>
#include <memory>
#include <utility>
#include <vector>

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

// A read started ahead: whoever claims it first, the reading thread or get(), reads the file.
struct AheadRead {
    pf::Ref<pf::FolderItem> file;
    std::atomic<bool> claimed{false};
    std::promise<pf::Ref<pf::Picture>> picture;
};

// The entries read ahead and not taken by get() yet. Only the calling thread touches these.
struct Pending {
    std::shared_ptr<AheadRead> read;
    std::future<pf::Ref<pf::Picture>> picture;
};
std::array<Pending, kPictureCount>& pending() {
    static std::array<Pending, kPictureCount> reads;
    return reads;
}

// The threads reading ahead.
std::vector<std::future<void>>& readers() {
    static std::vector<std::future<void>> threads;
    return threads;
}

pf::Ref<pf::FolderItem> resources() {
    try {
        return pf::KnownFolder::Resources();
    } catch (const std::exception&) {
        return nullptr;
    }
}

pf::Ref<pf::FolderItem> fileOf(const pf::Ref<pf::FolderItem>& folder, const char* fileName) {
    try {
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
    if (slot) return slot;
    const pf::Ref<pf::FolderItem> file = fileOf(resources(), kPictureCatalogue[index].fileName);
    if (Pending ahead = std::exchange(pending()[index], Pending{}); ahead.read) {
        // Read ahead from the file there is now: waited for when its read has begun, else read
        // here rather than behind the others.
        const bool sameFile = file && ahead.read->file->AbsolutePath() == file->AbsolutePath();
        if (ahead.read->claimed.exchange(true) && sameFile) slot = ahead.picture.get();
    }
    if (!slot) slot = open(file);
    return slot;
}

void PictureLoader::readAhead(const std::vector<std::size_t>& indexes) {
    const pf::Ref<pf::FolderItem> folder = resources();
    std::vector<std::shared_ptr<AheadRead>> reads;
    for (const std::size_t index : indexes) {
        if (index >= kPictureCatalogue.size() || cache()[index] || pending()[index].read) continue;
        // The file is found here; only the reading and decoding run on the other thread.
        pf::Ref<pf::FolderItem> file = fileOf(folder, kPictureCatalogue[index].fileName);
        if (!file) continue;
        auto read = std::make_shared<AheadRead>();
        read->file = std::move(file);
        pending()[index] = Pending{read, read->picture.get_future()};
        reads.push_back(std::move(read));
    }
    if (reads.empty()) return;
    try {
        readers().push_back(std::async(std::launch::async, [reads = std::move(reads)] {
            for (const std::shared_ptr<AheadRead>& read : reads)
                if (!read->claimed.exchange(true)) read->picture.set_value(open(read->file));
        }));
    } catch (const std::exception&) {
        // No thread to be had: nothing was claimed, and get() reads each one itself.
    }
}

void PictureLoader::waitForReads() {
    for (std::future<void>& reader : readers())
        reader.wait();
    readers().clear();
}

}  // namespace assets
