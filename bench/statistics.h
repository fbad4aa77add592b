#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

// The value below which `fraction` of the values lie (0 for none).
inline double percentile(std::vector<double> values, double fraction)
{
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1))];
}
