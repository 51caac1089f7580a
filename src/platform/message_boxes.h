#pragma once

#include "automation/text.h"

namespace rss {

enum class Buttons { Ok, YesNo };
enum class Icon { None, Information, Question, Warning, Critical };
enum class Answer { Ok, Yes, No };

// Modal message boxes; the first button is the default button.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual Answer Show(TextView text, TextView title, Buttons buttons, Icon icon) = 0;
};

}  // namespace rss
