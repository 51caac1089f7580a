#pragma once

#include <exception>
#include <optional>

#include "platform/event_pump.h"
#include "windows/call_wait_filter.h"
#include "windows/progress_window.h"
#include "windows/thread_timer.h"

namespace rss::win {

// The thread's pending window messages, dispatched as the modal loop would, with the progress
// window's keyboard interface; a quit message is put back for the loop that waits for it. While a
// listener is set, COM's message filter lets them through during calls to other processes too. Wine's
// wait for such a call wakes for posted messages only, not for timers or input: a timer of the pool
// posts one to the thread several times a second, so that the wait lets through what came.
class EventPump final : public rss::EventPump {
public:
    explicit EventPump(ProgressWindow& progress_window) : progress_window_(progress_window) {}

    void LetPendingEventsThrough() override;
    void ListenWhileWaiting(WaitListener* listener) override;

private:
    void DispatchPending();
    void WhileWaiting();

    ProgressWindow& progress_window_;
    WaitListener* listener_ = nullptr;
    std::optional<CallWaitFilter> filter_;
    UniqueQueueTimer timer_;
    // What the listener raised during a wait, raised again by the next LetPendingEventsThrough.
    std::exception_ptr failure_;
    bool waiting_ = false;
};

}  // namespace rss::win
