#pragma once

#include "platform/event_pump.h"

namespace rss::win {

// The thread's pending window messages, dispatched as the modal loop would; a quit message is put back
// for the loop that waits for it.
class EventPump final : public rss::EventPump {
public:
    void LetPendingEventsThrough() override;
};

}  // namespace rss::win
