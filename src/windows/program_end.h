#pragma once

#include "platform/program_end.h"

namespace rss::win {

// Closes every window of the calling thread, then ends the process. Works from a window
// procedure, a nested modal loop or a message box alike, since nothing returns to them.
class ProgramEnd final : public rss::ProgramEnd {
protected:
    void Terminate(int exit_code) override;
};

}  // namespace rss::win
