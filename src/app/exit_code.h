#pragma once

#include "script/run_script.h"

namespace rss {

// The program's exit codes with /run, for a batch file or a deployment tool. Without /run the program
// ends with 0, or with 1 after a failure that no routine caught.
enum class ExitCode : int {
    kAllSucceeded = 0,
    kSomeFailed = 1,
    kStopped = 2,
    kScriptNotRun = 3,
    kCompanyNotOpened = 4,
    kCommandLineWrong = 5,
};

ExitCode ExitCodeOf(RunOutcome outcome);

}  // namespace rss
