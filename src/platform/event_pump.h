#pragma once

namespace rss {

// The user interface's pending messages, let through on the thread that runs the script: painting,
// and input to windows that take none meanwhile, which is thereby dropped.
class EventPump {
public:
    virtual ~EventPump() = default;
    // Handles every message pending now and returns; waits for none.
    virtual void LetPendingEventsThrough() = 0;
};

}  // namespace rss
