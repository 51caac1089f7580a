/*
 * Takes the lower middle of the values with nth_element, which partly reorders the copy it is
 * given.
 */
#include "median.h"

#include <algorithm>
#include <stdexcept>

namespace rss::bench {

double Median(std::vector<double> values) {
    if (values.empty()) {
        throw std::invalid_argument("the median of no values");
    }
    // (size - 1) / 2 is index 1 of four values and index 2 of five.
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>((values.size() - 1) / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

}  // namespace rss::bench
