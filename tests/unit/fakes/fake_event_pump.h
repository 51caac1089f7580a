#pragma once

#include <functional>

#include "platform/event_pump.h"

namespace rss::fakes {

// The pending window messages: each time they are let through, what the test has the user do then.
class FakeEventPump : public EventPump {
public:
    // Called with the number of the pass, from 1.
    void OnPass(std::function<void(int)> action) { action_ = std::move(action); }
    int passes() const { return passes_; }

    void LetPendingEventsThrough() override {
        ++passes_;
        if (action_) {
            action_(passes_);
        }
    }

private:
    std::function<void(int)> action_;
    int passes_ = 0;
};

}  // namespace rss::fakes
