#pragma once

#include <chrono>

#include "platform/clock.h"

namespace rss::fakes {

// Time that moves only when the test says, or by a step at every reading.
class FakeClock : public Clock {
public:
    void Advance(std::chrono::milliseconds by) { now_ += by; }
    void StepEachReading(std::chrono::milliseconds step) { step_ = step; }

    std::chrono::steady_clock::time_point Now() override {
        const auto now = now_;
        now_ += step_;
        return now;
    }

private:
    std::chrono::steady_clock::time_point now_{};
    std::chrono::milliseconds step_{0};
};

}  // namespace rss::fakes
