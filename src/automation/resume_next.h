#pragma once

#include <cstdint>
#include <optional>

#include "automation/failure.h"

namespace rss {

// The error mode of a routine that goes on past failures: a step that fails is abandoned where it
// failed, and the most recent failure stays readable until it is cleared or replaced. A new mode
// starts with no failure pending.
class ResumeNext {
public:
    template <class StepFn>
    void Step(StepFn&& step) {
        try {
            step();
        } catch (const Failure& failure) {
            pending_ = failure;
        }
    }

    bool HasPending() const { return pending_.has_value(); }
    // Zero when nothing is pending.
    std::uint32_t number() const { return pending_ ? pending_->number() : 0; }
    Text description() const { return pending_ ? pending_->description() : Text(); }
    // The failure pending; only valid while one is.
    const Failure& pending() const { return *pending_; }
    void Clear() { pending_.reset(); }

private:
    std::optional<Failure> pending_;
};

}  // namespace rss
