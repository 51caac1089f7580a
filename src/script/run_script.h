#pragma once

#include "automation/object.h"
#include "automation/text.h"
#include "platform/file_system.h"
#include "platform/message_boxes.h"
#include "platform/mouse_pointer.h"

namespace rss {

inline constexpr TextView kRunScriptTitle = u"Run SQL Script";

// The Run command: checks the path, executes the script through the company's connection, writes
// the failures to the log beside the script and tells the user how it went.
void RunScript(const Text& script_path,
               const ObjectRef& company_object,
               MessageBoxes& boxes,
               MousePointer& pointer,
               FileSystem& files);

}  // namespace rss
