/*
 * Random numbers in [0, 1) come from an installed function when one is set, and otherwise from
 * Qt's global generator.
 */
#include "platform/core/Random.h"

#include <QRandomGenerator>

namespace pf {

namespace {
std::function<double()>& source() {
    static std::function<double()> s;
    return s;
}
}  // namespace

double Random::next() {
    if (const auto& s = source()) {
        const double r = s();
        // A source value outside [0, 1) is replaced by 0.
        return (r >= 0.0 && r < 1.0) ? r : 0.0;
    }
    return QRandomGenerator::global()->generateDouble();
}

void Random::setSource(std::function<double()> s) {
    source() = std::move(s);
}

}  // namespace pf
