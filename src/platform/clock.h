#pragma once

#include <chrono>

namespace rss {

// The time a run takes, as a monotonic clock tells it.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::chrono::steady_clock::time_point Now() = 0;
};

}  // namespace rss
