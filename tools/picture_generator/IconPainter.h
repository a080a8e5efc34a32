#pragma once

#include <QImage>

namespace picgen {

class PictureSet;

// The icons drawn on the chrome: the page buttons (plain and "on"), the update button's states,
// the match navigation arrows, the sound buttons and the add-a-translation button. Glyphs are dark
// on the graphite chrome, with a light emboss line under them; "on" glyphs are azure.
class IconPainter {
public:
    static void addTo(PictureSet& set);
};

}  // namespace picgen
