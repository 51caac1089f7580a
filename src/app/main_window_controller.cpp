#include "app/main_window_controller.h"

#include "app/edge_guard.h"
#include "app/program.h"

namespace rss {

void MainWindowController::OnLoad() {
    GuardEdge(program_, [&] {
        // A script named on the command line stands in the label as one picked by Browse would; /run
        // presses Run as soon as the window takes input.
        const CommandLine& command_line = program_.command_line();
        if (!command_line.script_path.empty()) {
            program_.platform().main_window.SetLabel1Caption(command_line.script_path);
        }
        if (command_line.run) {
            program_.platform().main_window.PostClick(kRun);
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
                // With /run the box that ends the run, once answered, closes the program as Close does.
                if (program_.command_line().run) {
                    Close();
                }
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
    program_.RunTheScript(
        script_path, {platform.boxes, platform.pointer, platform.files, platform.main_window,
                      platform.progress_window, platform.progress_thread, platform.events, platform.clock});
}

void MainWindowController::Close() {
    program_.platform().main_window.Unload();
    program_.CloseCompanyAndEnd();
}

}  // namespace rss
