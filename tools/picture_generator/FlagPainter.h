#pragma once

#include <QImage>
#include <QString>

namespace picgen {

class PictureSet;

// The team flags in three sizes, rendered from the ISO flag drawings (England's cross drawn here),
// and the placeholder flag for slots whose team is not known yet.
class FlagPainter {
public:
    static void addTo(PictureSet& set);

    static QImage teamFlag(const QString& code, char size);
    static QImage unknownFlag(char size);
};

}  // namespace picgen
