#pragma once

#include "automation/text.h"

namespace rss {

enum class Buttons { kOk, kYesNo };
enum class Icon { kNone, kInformation, kQuestion, kWarning, kCritical };
enum class Answer { kOk, kYes, kNo };

// Modal message boxes; the first button is the default button.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual Answer Show(TextView text, TextView title, Buttons buttons, Icon icon) = 0;
};

}  // namespace rss
