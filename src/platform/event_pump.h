#pragma once

namespace rss {

// Hears, while the thread that runs the script waits for a call to another process to return, that
// time goes by.
class WaitListener {
public:
    virtual ~WaitListener() = default;
    // Several times a second while such a call is under way, with the pending window messages let
    // through just before.
    virtual void WhileWaiting() = 0;
};

// The user interface's pending messages, let through on the thread that runs the script: painting,
// the progress window, and input to windows that take none meanwhile, which is thereby dropped.
class EventPump {
public:
    virtual ~EventPump() = default;
    // Handles every message pending now and returns; waits for none. Raises what a listener raised
    // while the thread waited, as no failure may cross the wait itself.
    virtual void LetPendingEventsThrough() = 0;
    // From now on the messages go through while the thread waits for a call to another process, and
    // `listener` hears of the wait; null ends both.
    virtual void ListenWhileWaiting(WaitListener* listener) = 0;
};

}  // namespace rss
