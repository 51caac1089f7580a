/*
 * Prints a number with a fixed count of decimals through snprintf's %.*f.
 */
#include "fixed.h"

#include <cstdio>

namespace rss::bench {

std::string Fixed(double value, int decimals) {
    char text[64];
    const int length = std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return std::string(text, static_cast<std::size_t>(length));
}

}  // namespace rss::bench
