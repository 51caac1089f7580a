#include "app/main_window_controller.h"

#include "app/edge_guard.h"
#include "app/program.h"
#include "host/host_application.h"
#include "script/run_script.h"

namespace rss {

void MainWindowController::OnLoad() {
    GuardEdge(program_, [&] {
        // A script named on the command line stands in the label as one picked by Browse would.
        const Text& path = program_.script_path_from_command_line();
        if (!path.empty()) {
            program_.platform().main_window.SetLabel1Caption(path);
        }
    });
}

void MainWindowController::OnFileDropped(const Text& path) {
    if (running_) {
        return;
    }
    GuardEdge(program_, [&] { program_.platform().main_window.SetLabel1Caption(path); });
}

void MainWindowController::OnCommandClick(std::int16_t index) {
    if (running_) {
        return;
    }
    GuardEdge(program_, [&] {
        switch (index) {
            case kBrowse:
                Browse();
                break;
            case kRun:
                Run();
                break;
            case kClose:
                Close();
            default:
                break;
        }
    });
}

void MainWindowController::Browse() {
    Platform& platform = program_.platform();
    const Text path = platform.picker.PickFileToOpen(u"sql|*.sql", u"Select SQL Script File");
    platform.main_window.SetLabel1Caption(path);
}

void MainWindowController::Run() {
    Platform& platform = program_.platform();
    const Text script_path = platform.main_window.Label1Caption();
    running_ = true;
    struct Ran {
        bool& running;
        ~Ran() { running = false; }
    } ran{running_};
    RunScript(script_path, program_.globals().company_object,
              {platform.boxes, platform.pointer, platform.files, platform.main_window,
               platform.progress_window, platform.progress_thread, platform.events, platform.clock},
              program_.script_variables());
}

void MainWindowController::Close() {
    Globals& globals = program_.globals();
    program_.platform().main_window.Unload();
    host::CloseCompany(globals.app_object);
    globals.company_object.Reset();
    globals.app_object.Reset();
    program_.ExplicitEnd();
}

}  // namespace rss
