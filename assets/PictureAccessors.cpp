/*
 * Defines one function per name in the accessor list, each finding its catalogue index once and
 * asking the loader for the picture; accessors, or their names, are also turned into indexes to
 * start reads ahead.
 */
#include "assets/PictureAccessors.h"

#include <cstddef>
#include <vector>

#include "assets/PictureLoader.h"

// Each accessor finds its catalogue entry by its own name once, then asks the loader.
#define SV_DEFINE_PICTURE_ACCESSOR(name)                                        \
    pf::Ref<pf::Picture> name() {                                               \
        static const std::size_t index = assets::PictureLoader::indexOf(#name); \
        return assets::PictureLoader::get(index);                               \
    }
// An unknown name gets the catalogue's size as index, which get() answers with nil.
SV_PICTURE_ACCESSORS(SV_DEFINE_PICTURE_ACCESSOR)
#undef SV_DEFINE_PICTURE_ACCESSOR

namespace {

// Each accessor with its name.
struct NamedAccessor {
    PictureAccessor accessor;
    const char* name;
};
#define SV_NAMED_PICTURE_ACCESSOR(name) {&name, #name},
// Pairs each accessor's address with its name, so a function pointer can be turned back into its
// name.
const NamedAccessor kNamedAccessors[] = {SV_PICTURE_ACCESSORS(SV_NAMED_PICTURE_ACCESSOR)};
#undef SV_NAMED_PICTURE_ACCESSOR

}  // namespace

void prefetchPicture(const char* accessor) {
    readPicturesAhead({accessor});
}

void readPicturesAhead(const std::vector<const char*>& accessors) {
    std::vector<std::size_t> indexes;
    indexes.reserve(accessors.size());
    for (const char* accessor : accessors)
        indexes.push_back(assets::PictureLoader::indexOf(accessor));
    assets::PictureLoader::readAhead(indexes);
}

void readPicturesAhead(const std::vector<PictureAccessor>& accessors) {
    std::vector<const char*> names;
    names.reserve(accessors.size());
    for (const PictureAccessor accessor : accessors) {
        // A pointer matching no accessor adds no name.
        for (const NamedAccessor& named : kNamedAccessors) {
            if (named.accessor == accessor) {
                names.push_back(named.name);
                break;
            }
        }
    }
    readPicturesAhead(names);
}
