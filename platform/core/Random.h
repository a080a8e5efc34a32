#pragma once

#include <functional>

namespace pf {

// A uniform random number in [0, 1), the platform layer's Rnd. Tests replace the source.
class Random {
public:
    static double next();
    // An empty function restores the system's generator.
    static void setSource(std::function<double()> source);
};

inline double Rnd() {
    return Random::next();
}

}  // namespace pf
