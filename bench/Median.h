#pragma once

#include <vector>

// The median of a bench's figures (the mean of the middle two of an even count); 0 when none.
double medianOf(std::vector<double> values);
