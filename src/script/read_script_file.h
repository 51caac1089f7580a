#pragma once

#include "automation/text.h"
#include "platform/file_system.h"

namespace rss {

// The whole script as one text, every line followed by CR LF. Raises Failure when the file cannot
// be opened or read.
Text ReadScriptFile(const Text& script_path, FileSystem& files);

}  // namespace rss
