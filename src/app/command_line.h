#pragma once

#include <vector>

#include "automation/text.h"
#include "script/script_variables.h"

namespace rss {

// What the program's command line asks for.
struct CommandLine {
    // The script named, as given (the platform makes it full); empty when none is.
    Text script_path;
    // /run: the script runs at once, and the program ends with the run's exit code.
    bool run = false;
    // /quiet, with /run: no window and no box; what a box would say goes to the console.
    bool quiet = false;
    // /company: the company file to open in place of the one the host used last; empty when none is.
    Text company_file_path;
    // -v, in the order given.
    ScriptVariables variables;
    // /?: the program only tells how to call it.
    bool usage = false;
    // Why the command line is wrong, naming the switch; empty when it is right.
    Text error;

    bool operator==(const CommandLine&) const = default;
};

// How to call the program, and its exit codes: what /? shows, and the end of the box of a wrong
// command line.
extern const TextView kCommandLineUsage;

// Reads the command line as the system hands it to the program, its own name first, split as Windows
// programs split theirs (SplitCommandLine). A switch begins with "/", or with "-" when it is a known one
// (a word such as the "-" of "fix - Copy.sql" belongs to a path), in any case; a quoted word is never
// a switch. A path with blanks may go without quotes: the unquoted words that stand together are one
// path, blanks kept, as the command line has always taken a script's path.
CommandLine ParseCommandLine(TextView command_line);

}  // namespace rss
