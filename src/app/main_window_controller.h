#pragma once

#include <cstdint>

#include "platform/main_window_view.h"

namespace rss {

class Program;

// The handlers of the "Run SQL Script" window: its buttons, and a file dropped on it. While a script
// runs the window takes no input; whatever reaches these handlers then does nothing.
class MainWindowController : public MainWindowEvents {
public:
    enum : std::int16_t { kBrowse = 0, kRun = 1, kClose = 2 };

    explicit MainWindowController(Program& program) : program_(program) {}

    void OnLoad() override;
    void OnCommandClick(std::int16_t index) override;
    void OnFileDropped(const Text& path) override;

private:
    void Browse();
    void Run();
    [[noreturn]] void Close();

    Program& program_;
    bool running_ = false;
};

}  // namespace rss
