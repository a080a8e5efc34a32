#pragma once

#include <QImage>

namespace picgen {

class PictureSet;

// The link buttons' pictures: share badges, the companion-application badge, the donation badges
// and the maker's logo. They stand alone on skinless buttons, so each is a complete little badge.
class BadgePainter {
public:
    static void addTo(PictureSet& set);
};

}  // namespace picgen
