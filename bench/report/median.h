// The median of a handful of figures. Medians count in the benchmark, so that a busy machine disturbs
// the figures less than a mean would let it.
#pragma once

#include <vector>

namespace rss::bench {

// The middle value; of an even count the lower of the two middle ones, so that it is always a value
// that was measured. Throws std::invalid_argument for no values.
double Median(std::vector<double> values);

}  // namespace rss::bench
