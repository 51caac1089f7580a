#pragma once

#include <cstdlib>

namespace rss {

// What Terminate throws where it cannot end the process (in tests): the end itself, not a failure, so
// every edge of the program lets it through and nothing runs after it.
struct ProgramEnded {
    int exit_code;
};

// Ends the program at once from wherever it is, inside a window handler, a nested modal loop or a
// message box: every window is closed and nothing after the call runs.
class ProgramEnd {
public:
    virtual ~ProgramEnd() = default;

    [[noreturn]] void EndProgram(int exit_code) {
        Terminate(exit_code);
        std::abort();  // Terminate must not come back; if it does, nothing may run after an end.
    }

protected:
    // Ends the process or, in tests, throws ProgramEnded; never returns normally.
    virtual void Terminate(int exit_code) = 0;
};

}  // namespace rss
