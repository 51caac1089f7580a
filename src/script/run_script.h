#pragma once

#include "automation/object.h"
#include "automation/text.h"
#include "platform/clock.h"
#include "platform/event_pump.h"
#include "platform/file_system.h"
#include "platform/main_window_view.h"
#include "platform/message_boxes.h"
#include "platform/mouse_pointer.h"
#include "platform/progress_thread.h"
#include "platform/progress_window_view.h"
#include "script/script_variables.h"

namespace rss {

inline constexpr TextView kRunScriptTitle = u"Run SQL Script";

// What a run asks of the platform.
struct RunPlatform {
    MessageBoxes& boxes;
    MousePointer& pointer;
    FileSystem& files;
    MainWindowView& main_window;
    ProgressWindowView& progress_window;
    ProgressThread& progress_thread;
    EventPump& events;
    Clock& clock;
};

// The Run command: checks the path, executes the script through the company's connection, writes
// the failures to the log beside the script as they come and tells the user how it went. Meanwhile
// the main window takes no input, and a long run shows its progress, where the user may stop it. A
// script in sqlcmd mode reads `variables` as $(name), unless it sets them itself.
void RunScript(const Text& script_path,
               const ObjectRef& company_object,
               const RunPlatform& platform,
               const ScriptVariables& variables = {});

}  // namespace rss
