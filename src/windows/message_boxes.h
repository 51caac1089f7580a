#pragma once

#include "platform/message_boxes.h"

namespace rss::win {

// MessageBoxW, owned by the calling thread's active window when there is one.
class MessageBoxes final : public rss::MessageBoxes {
public:
    Answer Show(TextView text, TextView title, Buttons buttons, Icon icon) override;
};

}  // namespace rss::win
