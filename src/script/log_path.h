#pragma once

#include "automation/text.h"

namespace rss {

// The script path without its last four characters, followed by ".log"; a shorter path keeps
// nothing. A script whose own name that gives (one ending in ".log" in any case) has its log at
// the script path with ".log" appended, so that the log never replaces the script.
Text LogPathFor(const Text& script_path);

}  // namespace rss
