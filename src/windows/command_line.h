#pragma once

#include "app/command_line.h"

namespace rss::win {

// The program's command line as ParseCommandLine reads it, with the script's and the company file's
// paths made full against the current folder, as Browse would give the script's: the host, another
// process, would take a relative path against a folder of its own.
CommandLine ReadCommandLine(const wchar_t* command_line);

}  // namespace rss::win
