/*
 * Keeps scaled copies of pictures in one static list, least recently used first, looked up by the
 * source's address and the target size; scaled evicts from the front to stay within kCapacity
 * entries and kPixels pixels.
 */
#include "tournament_views/ScaledPictureCache.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

struct Entry {
    pf::WeakRef<pf::Picture> source;
    const pf::Picture* identity = nullptr;
    int width = 0;
    int height = 0;
    pf::Ref<pf::Picture> picture;
};

// Most recently used last.
std::vector<Entry>& entries() {
    static std::vector<Entry> list;
    return list;
}

std::size_t pixelsOf(int width, int height) {
    return std::size_t(width) * std::size_t(height);
}

std::size_t& made() {
    static std::size_t count = 0;
    return count;
}

}  // namespace

pf::Ref<pf::Picture> ScaledPictureCache::scaled(const pf::Ref<pf::Picture>& source, int width,
                                                int height) {
    if (!source || width < 1 || height < 1) return nullptr;
    if (source->Width() == width && source->Height() == height) return source;
    std::vector<Entry>& list = entries();
    // Entries whose source has been released are dropped before the lookup, so an address reused
    // by a new picture cannot hit an old entry.
    std::erase_if(list, [](const Entry& e) { return e.source.expired(); });
    const auto hit = std::find_if(list.begin(), list.end(), [&](const Entry& e) {
        return e.identity == source.get() && e.width == width && e.height == height;
    });
    if (hit != list.end()) {
        // A hit is rotated to the back to mark it most recently used.
        std::rotate(hit, hit + 1, list.end());
        return list.back().picture;
    }
    pf::Ref<pf::Picture> picture = source->scaled(width, height);
    if (!picture) return nullptr;
    ++made();
    const std::size_t size = pixelsOf(width, height);
    // A result larger than the whole pixel budget is returned without being kept.
    if (size > kPixels) return picture;
    std::size_t pixels = pixelsKept();
    auto kept = list.begin();
    // Drops entries from the front until fewer than kCapacity remain and the new size fits: with
    // 500,000 pixels kept and 30,000 new, until at most 494,288 are kept.
    for (; kept != list.end() &&
           (list.end() - kept >= std::ptrdiff_t(kCapacity) || pixels + size > kPixels);
         ++kept)
        pixels -= pixelsOf(kept->width, kept->height);
    list.erase(list.begin(), kept);
    list.push_back(Entry{source, source.get(), width, height, picture});
    return picture;
}

std::size_t ScaledPictureCache::scalingsMade() {
    return made();
}

std::size_t ScaledPictureCache::kept() {
    return entries().size();
}

std::size_t ScaledPictureCache::pixelsKept() {
    std::size_t pixels = 0;
    for (const Entry& e : entries())
        pixels += pixelsOf(e.width, e.height);
    return pixels;
}

void ScaledPictureCache::clear() {
    entries().clear();
}
