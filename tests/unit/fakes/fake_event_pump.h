#pragma once

#include <functional>

#include "platform/event_pump.h"

namespace rss::fakes {

// The pending window messages: each time they are let through, what the test has the user do then;
// and the listener of the waits for calls to another process, which a fake host's call may tell.
class FakeEventPump : public EventPump {
public:
    // Called with the number of the pass, from 1.
    void OnPass(std::function<void(int)> action) { action_ = std::move(action); }
    int passes() const { return passes_; }
    // A call to another process waits a while: the listener hears of it, if one is set.
    void Wait() {
        if (listener_ != nullptr) {
            listener_->WhileWaiting();
        }
    }
    bool listening() const { return listener_ != nullptr; }

    void LetPendingEventsThrough() override {
        ++passes_;
        if (action_) {
            action_(passes_);
        }
    }
    void ListenWhileWaiting(WaitListener* listener) override { listener_ = listener; }

private:
    std::function<void(int)> action_;
    int passes_ = 0;
    WaitListener* listener_ = nullptr;
};

}  // namespace rss::fakes
