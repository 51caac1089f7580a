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

// How a run came out, as its last box tells it.
enum class RunOutcome {
    kAllSucceeded,
    // Some statements failed; the log (when it could be written) says which.
    kSomeFailed,
    // It ended before the script's end: Stop, the script could not be read on, :on error exit after a
    // failure, or the host's process gone.
    kStopped,
    // No statement ran: no path, no file there, the script could not be read, or it was refused.
    kNotRun,
};

// The Run command: checks the path, executes the script through the company's connection, writes
// the failures to the log beside the script as they come and tells the user how it went, which it
// returns too. Meanwhile the main window takes no input, and a long run shows its progress, where the
// user may stop it. A script in sqlcmd mode reads `variables` as $(name), unless it sets them itself.
RunOutcome RunScript(const Text& script_path,
                     const ObjectRef& company_object,
                     const RunPlatform& platform,
                     const ScriptVariables& variables = {});

}  // namespace rss
