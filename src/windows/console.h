#pragma once

#include "platform/console.h"

namespace rss::win {

// The standard output that the program's starter gave it (a pipe, a file, a console), else the console
// of the process that started it. A console is attached only once there is a line for it, so that
// until then a Ctrl+C typed there does not end the program part way.
class Console final : public rss::Console {
public:
    void WriteLine(TextView line) override;
};

}  // namespace rss::win
