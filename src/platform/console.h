#pragma once

#include "automation/text.h"

namespace rss {

// Where a program run unattended tells how it went: its standard output when its starter gave it one,
// else the console of the process that started it.
class Console {
public:
    virtual ~Console() = default;
    // One line; nothing happens when there is nowhere to write it.
    virtual void WriteLine(TextView line) = 0;
};

}  // namespace rss
