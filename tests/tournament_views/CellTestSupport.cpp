#include "tests/tournament_views/CellTestSupport.h"

#include <cstring>

#include "platform/gui/Graphics.h"
#include "platform/io/KnownFolder.h"

namespace celltest {

pf::Ref<pf::Picture> solid(int width, int height, pf::Color colour) {
    pf::Ref<pf::Picture> p = pf::Picture::create(width, height);
    p->Graphics()->setForeColor(colour);
    p->Graphics()->FillRect(0, 0, width, height);
    return p;
}

void solidFlags(pf::Ref<pf::Picture>& small, pf::Ref<pf::Picture>& medium,
                pf::Ref<pf::Picture>& large) {
    small = solid(24, 18);
    medium = solid(40, 30);
    large = solid(60, 45);
}

std::vector<Call> drawingsOf(const pf::testsupport::RecordingGraphics& rec,
                             const pf::Ref<pf::Picture>& picture) {
    std::vector<Call> out;
    for (const Call& c : rec.calls("DrawPicture")) {
        if (c.picture == picture.get()) out.push_back(c);
    }
    return out;
}

std::vector<Call> drawingsOf(const pf::testsupport::RecordingGraphics& rec,
                             const std::string& text) {
    std::vector<Call> out;
    for (const Call& c : rec.calls("DrawString")) {
        if (c.text.str() == text) out.push_back(c);
    }
    return out;
}

std::vector<Call> picturesSized(const pf::testsupport::RecordingGraphics& rec, int width,
                                int height) {
    std::vector<Call> out;
    for (const Call& c : rec.calls("DrawPicture")) {
        if (c.width == width && c.height == height) out.push_back(c);
    }
    return out;
}

void WithShippedPictures::SetUp() {
    pf::KnownFolder::setResourcesPath(SV_RESOURCES_DIR);
}

void WithShippedPictures::TearDown() {
    pf::KnownFolder::setResourcesPath("");
}

}  // namespace celltest
