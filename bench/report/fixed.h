// Numbers as the results print them: a fixed count of decimals, as printf's %.Nf rounds them.
#pragma once

#include <string>

namespace rss::bench {

std::string Fixed(double value, int decimals);

inline double Mebibytes(double bytes) {
    return bytes / 1048576;
}

}  // namespace rss::bench
