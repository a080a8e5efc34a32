/*
 * Sorts its own copy of the figures and averages the middle pair.
 */
#include "bench/Median.h"

#include <algorithm>
#include <cstddef>

double medianOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    // With n=4 it averages indices 1 and 2; with n=3, index 1 twice.
    return n ? (values[(n - 1) / 2] + values[n / 2]) / 2 : 0;
}
