#pragma once

#include "automation/text.h"
#include "platform/console.h"
#include "platform/message_boxes.h"

namespace rss {

// The boxes of a program run with /quiet: each box's text becomes one line on the console and the box
// is answered at once, OK, or No to a question, so that nothing changes unattended.
class ConsoleBoxes final : public MessageBoxes {
public:
    explicit ConsoleBoxes(Console& console) : console_(console) {}

    Answer Show(TextView text, TextView title, Buttons buttons, Icon icon) override;

private:
    Console& console_;
};

// `text` on one line: each run of line breaks becomes one blank.
Text OnOneLine(TextView text);

}  // namespace rss
