#pragma once

#include "automation/text.h"

namespace rss::win {

// The script that a command line names after the program, as Browse would give it: by its full path.
// Everything after the program's name counts, quoted or not, so that a path with blanks needs no
// quotes; the empty text when nothing follows.
Text ScriptPathFromCommandLine(const wchar_t* command_line);

}  // namespace rss::win
