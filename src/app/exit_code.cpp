/*
 * Maps a script run's outcome to the /run exit code; kNotRun, and any value not listed, gives
 * kScriptNotRun.
 */
#include "app/exit_code.h"

namespace rss {

ExitCode ExitCodeOf(RunOutcome outcome) {
    switch (outcome) {
        case RunOutcome::kAllSucceeded:
            return ExitCode::kAllSucceeded;
        case RunOutcome::kSomeFailed:
            return ExitCode::kSomeFailed;
        case RunOutcome::kStopped:
            return ExitCode::kStopped;
        case RunOutcome::kNotRun:
            break;
    }
    return ExitCode::kScriptNotRun;
}

}  // namespace rss
