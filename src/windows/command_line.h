#pragma once

#include "automation/text.h"
#include "script/script_variables.h"

namespace rss::win {

// The script that a command line names after the program, as Browse would give it: by its full path.
// Everything after the program's name counts, quoted or not, so that a path with blanks needs no
// quotes; the empty text when nothing follows. The path ends where the variables begin (" -v ").
Text ScriptPathFromCommandLine(const wchar_t* command_line);

// The variables for scripts in sqlcmd mode that the command line gives after " -v ", as sqlcmd takes
// them: NAME=value NAME2="value 2" (blanks around "=" allowed).
ScriptVariables ScriptVariablesFromCommandLine(const wchar_t* command_line);

}  // namespace rss::win
