#pragma once

#include <QImage>
#include <QString>
#include <vector>

namespace picgen {

// One picture of the whole set, laid out with the others on a dark sheet so that a person can look
// at the set at once. Each picture is shown on a swatch of the graphite chrome and on a swatch of
// the dark table, magnified by a whole factor, with its name under it.
class ContactSheet {
public:
    struct Item {
        QString name;
        QImage image;
    };

    static QImage compose(const std::vector<Item>& items, int zoom);
};

}  // namespace picgen
