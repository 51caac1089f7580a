#pragma once

#include "platform/event_pump.h"
#include "windows/progress_window.h"

namespace rss::win {

// The thread's pending window messages, dispatched as the modal loop would, with the progress
// window's keyboard interface; a quit message is put back for the loop that waits for it.
class EventPump final : public rss::EventPump {
public:
    explicit EventPump(ProgressWindow& progress_window) : progress_window_(progress_window) {}

    void LetPendingEventsThrough() override;

private:
    ProgressWindow& progress_window_;
};

}  // namespace rss::win
