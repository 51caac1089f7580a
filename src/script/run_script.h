#pragma once

#include "automation/object.h"
#include "automation/text.h"
#include "platform/platform.h"

namespace rss {

inline constexpr TextView kRunScriptTitle = u"Run SQL Script";

// The Run command: checks the path, executes the script through the company's connection, writes
// the failures to the log beside the script as they come and tells the user how it went. Meanwhile
// the main window takes no input, and a long run shows its progress, where the user may stop it.
void RunScript(const Text& script_path, const ObjectRef& company_object, Platform& platform);

}  // namespace rss
