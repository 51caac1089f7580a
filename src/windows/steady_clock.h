/*
 * Gives the portable program its time from the standard monotonic steady clock.
 */
#pragma once

#include <chrono>

#include "platform/clock.h"

namespace rss::win {

class SteadyClock final : public rss::Clock {
public:
    std::chrono::steady_clock::time_point Now() override { return std::chrono::steady_clock::now(); }
};

}  // namespace rss::win
